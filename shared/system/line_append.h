// Adding a line to a text list file (the usage log, the game's archive list) once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace melvisk {

// When a line counts as already present in the file.
enum class LinePresence {
  AnywhereInText,  // the text occurs anywhere, also inside a longer line (the usage log)
  AsWholeLine,     // some line equals it but for ASCII letter case (archive lists: "Ahri.zip" is
                   // not "NewAhri.zip", but "ahri.zip" is the same file)
};

// The file content after appending `line` on a line of its own, or nothing when the line
// counts as present. A last line without a line end (CR LF or a bare LF) is ended with CR LF first.
std::optional<std::string> textWithLineAppended(std::string_view current, std::string_view line,
                                                LinePresence presence);

// True when it wrote; false when the line was present or the file could not be read or written.
// A missing file is created. The file is rewritten atomically.
bool appendLineIfAbsent(const std::string& path, std::string_view line,
                        LinePresence presence = LinePresence::AnywhereInText);
inline bool appendLineIfAbsentAsWholeLine(const std::string& path, std::string_view line) {
  return appendLineIfAbsent(path, line, LinePresence::AsWholeLine);
}

}  // namespace melvisk
