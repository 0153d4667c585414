// The game's component types register themselves from their own files; this file keeps the library
// non-empty while subsystems are added.
namespace brawl {
int gameLibraryAnchor = 0;
}  // namespace brawl
