/*
 * Checks when coroutines and delayed calls fire, and what ends them. Waiter counts completed waits
 * and calls; the tests start some, advance the world in fixed frames and read the counters. Frame
 * and real-time waits go on at time scale 0, while game-time waits, fixed steps and Invoke stand
 * still. Time is static, so the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

using namespace engine;

namespace {

class Waiter : public Component {
 public:
  int frameWaits = 0, gameWaits = 0, realWaits = 0, fixedWaits = 0;
  int calls = 0, repeats = 0;
  // Has no end of its own, so it runs until something stops it. The counter rises after the wait,
  // so it shows waits completed, not begun.
  Routine EveryFrame() {
    for (;;) {
      co_await NextFrame();
      ++frameWaits;
    }
  }
  Routine GameSecond() {
    co_await WaitForSeconds(1.0);
    ++gameWaits;
  }
  Routine RealSecond() {
    co_await WaitForSecondsRealtime(1.0);
    ++realWaits;
  }
  Routine FixedSteps() {
    for (;;) {
      co_await NextFixedStep();
      ++fixedWaits;
    }
  }
  void Call() { ++calls; }
  void Repeat() { ++repeats; }
};

// Registering the methods lets Invoke and CancelInvoke find them by name as well as by pointer.
REGISTER_COMPONENT(Waiter) {
  t.Method("Call", &Waiter::Call);
  t.Method("Repeat", &Waiter::Repeat);
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
  World world;
  // Must stay below world, because members are initialised in order of declaration and this one
  // uses world.
  Waiter* w = world.CreateObject("w")->AddComponent<Waiter>();
};

TEST_F(RoutineTest, AtTimeScaleZeroGameTimeHoldsWhileFrameAndRealTimeWaitsGoOn) {
  w->StartCoroutine(w->EveryFrame());
  w->StartCoroutine(w->GameSecond());
  w->StartCoroutine(w->RealSecond());
  w->StartCoroutine(w->FixedSteps());
  w->Invoke(&Waiter::Call, 0.5f);
  Time::timeScale = 0.0f;
  Frames(20);  // two seconds of real time
  EXPECT_EQ(w->frameWaits, 20);
  EXPECT_EQ(w->realWaits, 1);
  EXPECT_EQ(w->gameWaits, 0);
  EXPECT_EQ(w->calls, 0);
  EXPECT_EQ(w->fixedWaits, 0) << "no fixed steps run at time scale 0";
  Time::timeScale = 1.0f;
  // Eleven frames give 1.1 s of game time: past the 1 s wait and the 0.5 s call, and 1.1 / 0.02 =
  // 55 fixed steps.
  Frames(11);
  EXPECT_EQ(w->gameWaits, 1);
  EXPECT_EQ(w->calls, 1);
  EXPECT_EQ(w->fixedWaits, 55);
}

TEST_F(RoutineTest, NextFrameWaitDoesNotResumeInTheFrameItWasStarted) {
  w->StartCoroutine(w->EveryFrame());
  EXPECT_EQ(w->frameWaits, 0);
  Frames(1);
  EXPECT_EQ(w->frameWaits, 1);
}

TEST_F(RoutineTest, RoutinesEndWhenTheObjectIsHiddenButNotWhenTheComponentIsDisabled) {
  RoutineHandle h = w->StartCoroutine(w->EveryFrame());
  // Disabling the component leaves the routine running; hiding its object, further down, ends it
  // at once, before another frame.
  w->SetEnabled(false);
  Frames(2);
  EXPECT_TRUE(h.running());
  EXPECT_EQ(w->frameWaits, 2);
  w->gameObject().SetActive(false);
  EXPECT_FALSE(h.running());
  Frames(2);
  EXPECT_EQ(w->frameWaits, 2);
  EXPECT_FALSE(w->StartCoroutine(w->EveryFrame()).running()) << "starting on a hidden object does nothing";
}

TEST_F(RoutineTest, DelayedCallsSurviveDisablingAndHidingButEndWithTheComponent) {
  w->Invoke(&Waiter::Call, 0.25f);
  w->SetEnabled(false);
  w->gameObject().SetActive(false);
  // 0.3 s passes the 0.25 s delay although the component is disabled and its object hidden.
  Frames(3);
  EXPECT_EQ(w->calls, 1);
  // Scheduled again so that a call is still pending when the object goes; the five frames then run
  // past its due time.
  w->Invoke(&Waiter::Call, 0.25f);
  world.Destroy(&w->gameObject());
  Frames(5);  // must not touch the removed component
}

TEST_F(RoutineTest, InvokeCancelAndIsInvokingByPointerAndByName) {
  struct Case {
    const char* how;
    std::function<void()> schedule, cancel;
    std::function<bool()> invoking;
  };
  // A pointer and a registered name stand for the same pending call, so one scheduled by pointer
  // can be cancelled by name.
  std::vector<Case> cases = {
      {"member pointer", [&] { w->Invoke(&Waiter::Call, 1.0f); }, [&] { w->CancelInvoke(&Waiter::Call); },
       [&] { return w->IsInvoking(&Waiter::Call); }},
      {"registered name", [&] { w->Invoke("Call", 1.0f); }, [&] { w->CancelInvoke("Call"); },
       [&] { return w->IsInvoking("Call"); }},
      {"pointer, cancelled by name", [&] { w->Invoke(&Waiter::Call, 1.0f); }, [&] { w->CancelInvoke("Call"); },
       [&] { return w->IsInvoking(&Waiter::Call); }},
      {"all", [&] { w->Invoke("Call", 1.0f); }, [&] { w->CancelInvoke(); }, [&] { return w->IsInvoking(); }},
  };
  for (auto& c : cases) {
    w->calls = 0;
    c.schedule();
    EXPECT_TRUE(c.invoking()) << c.how;
    EXPECT_FALSE(w->IsInvoking(&Waiter::Repeat)) << c.how;
    c.cancel();
    EXPECT_FALSE(c.invoking()) << c.how;
    // 1.2 s is past the 1 s delay, so a call that had not really been cancelled would show up in
    // the count.
    Frames(12);
    EXPECT_EQ(w->calls, 0) << c.how;
  }
}

TEST_F(RoutineTest, InvokeRepeatingFiresAtItsRateUntilCancelled) {
  w->InvokeRepeating(&Waiter::Repeat, 0.5f, 0.25f);
  Frames(10);  // one second: fires at 0.5, 0.75 and 1.0
  EXPECT_EQ(w->repeats, 3);
  // Started by pointer, cancelled by name. Another second would otherwise bring four more calls,
  // at 1.25, 1.5, 1.75 and 2.0.
  w->CancelInvoke("Repeat");
  Frames(10);
  EXPECT_EQ(w->repeats, 3);
}

TEST_F(RoutineTest, AnUnknownMethodNameIsAnErrorNotACrash) {
  w->Invoke("Missing", 0.1f);
  // Nothing is scheduled for an unknown name, and the frames after this go past the 0.1 s delay.
  EXPECT_FALSE(w->IsInvoking("Missing"));
  Frames(2);
}

}  // namespace
