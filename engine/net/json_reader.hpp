#pragma once
// Safe reading of a JSON answer into plain records. Every accessor returns a harmless default when the
// field is missing or of the wrong type, and the first such problem is kept, naming the field by its
// path ("data.city", "items[2].id"), so a caller fills its record and then checks once:
//
//   JsonReader root = JsonReader::Parse(body);
//   Answer a;
//   a.code = root.String("code");
//   JsonReader data = root.Object("data");
//   a.city = data.String("city");
//   if (!root.ok()) Log::Error("lookup: " + root.error());  // e.g. field "data.city": expected a string, got number

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class JsonReader {
 public:
  /// Parses `text`; on a syntax error the reader is not ok() and every read gives defaults.
  static JsonReader Parse(std::string_view text);

  std::string String(std::string_view field) const;
  /// An integer that fits in int; a fraction or a larger number is a problem.
  int Int(std::string_view field) const;
  double Number(std::string_view field) const;
  bool Bool(std::string_view field) const;
  /// A nested object; reads through it report into the same reader.
  JsonReader Object(std::string_view field) const;
  /// An array field; use size() and At(i).
  JsonReader Array(std::string_view field) const;
  JsonReader At(size_t index) const;
  size_t size() const;

  /// Optional fields: missing or null gives the fallback without a problem; a wrong type is a problem.
  std::string StringOr(std::string_view field, std::string_view fallback) const;
  int IntOr(std::string_view field, int fallback) const;
  bool Has(std::string_view field) const;

  /// The node itself, for anything the accessors do not cover (null when absent).
  const nlohmann::json* node() const { return node_; }
  bool ok() const { return problem_->empty(); }
  const std::string& error() const { return *problem_; }

 private:
  JsonReader(std::shared_ptr<const nlohmann::json> doc, const nlohmann::json* node, std::string path,
             std::shared_ptr<std::string> problem)
      : doc_(std::move(doc)), node_(node), path_(std::move(path)), problem_(std::move(problem)) {}
  const nlohmann::json* Field(std::string_view field, bool required) const;
  std::string PathOf(std::string_view field) const;
  void Report(const std::string& where, const std::string& what) const;
  const nlohmann::json* Typed(std::string_view field, bool required, bool (*accept)(const nlohmann::json&),
                              const char* expected) const;

  std::shared_ptr<const nlohmann::json> doc_;
  const nlohmann::json* node_;
  std::string path_;
  std::shared_ptr<std::string> problem_;
};

}  // namespace engine
