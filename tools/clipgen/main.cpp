// Writes the stock sound clips into the folder given (.wav): BGM1, ButtonSFX, winSFX, failSFX and the
// match's grabSFX, throwSFX, hitSFX, fallSFX, eliminatedSFX.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "clips.hpp"
#include "wav_file.hpp"

// Returns 2 for a wrong argument count, 1 at the first clip that cannot be written, leaving the
// earlier ones in place, and 0 when all are written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  // Passing ec keeps a failure from throwing; a folder that already exists is no error.
  std::filesystem::create_directories(dir, ec);
  // The table holds functions rather than finished buffers, so each clip is synthesised on its
  // turn in the loop and released before the next.
  const std::pair<const char*, std::function<clipgen::Buffer()>> clips[] = {
      {"BGM1", clipgen::MakeBackgroundTune},
      {"ButtonSFX", clipgen::MakeButtonClick},
      {"winSFX", clipgen::MakeWinFanfare},
      {"failSFX", clipgen::MakeFailWah},
      {"grabSFX", clipgen::MakeGrab},
      {"throwSFX", clipgen::MakeThrow},
      {"hitSFX", clipgen::MakeHit},
      {"fallSFX", clipgen::MakeFall},
      {"eliminatedSFX", clipgen::MakeEliminated},
  };
  for (auto& [name, make] : clips) {
    clipgen::Buffer clip = make();
    std::string path = (dir / (std::string(name) + ".wav")).string();
    if (!clipgen::WriteWav(path, clip.samples)) {
      std::fprintf(stderr, "clipgen: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("clipgen: %s (%.2f s)\n", path.c_str(), clip.seconds());
  }
  return 0;
}
