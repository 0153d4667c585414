#include "app/validate.hpp"

#include <filesystem>
#include <set>

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"

namespace fs = std::filesystem;

namespace brawl::app {

namespace {
/// Every .json file below `dir`, sorted; a folder that cannot be read is a fault, never an exception.
std::vector<fs::path> JsonFilesUnder(const fs::path& dir, std::vector<std::string>& faults) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  fs::recursive_directory_iterator it(dir, fs::directory_options::none, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && it->path().extension() == ".json") out.push_back(it->path());
  }
  if (ec) faults.push_back(dir.string() + ": cannot be read to the end (" + ec.message() + ")");
  std::sort(out.begin(), out.end());
  return out;
}
/// The name a template file is asked for by: its path below templates/, without ".json".
std::string TemplateNameOf(const fs::path& file, const fs::path& dir) {
  std::string relative = file.lexically_relative(dir).string();
  return relative.substr(0, relative.size() - file.extension().string().size());
}
/// Components report bad values they are given (an unknown mesh name, say) through the error log
/// rather than through the loader; while one file loads, such lines count as faults of that file.
class LoggedErrorsOf {
 public:
  LoggedErrorsOf(const fs::path& file, std::vector<std::string>& faults)
      : id_(engine::Log::AddSink([&faults, where = file.string()](const engine::LogLine& line) {
          if (line.level == engine::LogLevel::Error) faults.push_back(where + ": " + line.text);
        })) {}
  ~LoggedErrorsOf() { engine::Log::RemoveSink(id_); }
  LoggedErrorsOf(const LoggedErrorsOf&) = delete;
  LoggedErrorsOf& operator=(const LoggedErrorsOf&) = delete;

 private:
  int id_;
};
}  // namespace

int Validate(std::ostream& out) {
  using namespace engine;
  std::vector<std::string> faults;
  const fs::path root = Assets::root();
  ProjectSettings::Get().Load((root / "project.json").string(), faults);

  size_t checked = 0;
  for (auto& file : JsonFilesUnder(root / "templates", faults)) {
    std::string name = TemplateNameOf(file, root / "templates");
    LoggedErrorsOf logged(file, faults);
    SceneFile::Template(name, &faults);
    ++checked;
  }
  for (auto& file : JsonFilesUnder(root / "resources", faults)) {
    LoggedErrorsOf logged(file, faults);
    ++checked;
    // Materials ("Material/Skin") are resources of their own format; every other file is a template.
    if (fs::relative(file, root / "resources").begin()->string() == "Material") {
      std::string error;
      if (!Material::FromFile(file.string(), &error)) faults.push_back(error);
      continue;
    }
    SceneFileResult r = SceneFile::Load(file.string());
    for (auto& e : r.errors) faults.push_back(e);
    if (r.ok() && r.roots.size() != 1)
      faults.push_back(file.string() + ":/objects: a template holds exactly one object");
  }
  std::set<std::string> sceneFiles;
  for (auto& file : JsonFilesUnder(root / "scenes", faults)) {
    sceneFiles.insert(file.stem().string());
    LoggedErrorsOf logged(file, faults);
    SceneFileResult r = SceneFile::Load(file.string());
    for (auto& e : r.errors) faults.push_back(e);
    ++checked;
  }
  for (auto& scene : ProjectSettings::Get().buildList())
    if (!sceneFiles.count(scene)) out << "note: build list entry \"" << scene << "\" has no scene file yet\n";

  for (auto& f : faults) out << f << "\n";
  out << checked << " files checked, " << faults.size() << " faults\n";
  return faults.empty() ? 0 : 1;
}

}  // namespace brawl::app
