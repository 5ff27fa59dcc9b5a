/*
 * Looks for the font files on a Linux desktop, trying fixed package paths first and asking
 * fontconfig through a child process if those fail. A font that is not found stays empty rather
 * than being an error, and the caller can turn the gaps into a message.
 */
#include "engine/window/WindowFonts.h"

#include <array>
#include <cstdio>
#include <memory>

namespace engine {
namespace {

// The file fc-match gives for a pattern when it has the language asked for; nothing without fontconfig.
std::optional<std::filesystem::path> fontconfigFile(const char* pattern) {
    // The pattern stands between single quotes in a shell command, so it must not contain one. The
    // format has no newline, so the output is the bare path.
    const std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return std::nullopt;
    std::string file;
    std::array<char, 256> chunk{};
    while (const size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe.get()))
        file.append(chunk.data(), n);
    std::error_code ec;
    // The error code overload reports a bad path as false instead of throwing.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return std::filesystem::path(file);
}

std::optional<std::filesystem::path> firstExisting(std::initializer_list<const char*> paths) {
    std::error_code ec;
    for (const char* path : paths)
        if (std::filesystem::is_regular_file(path, ec)) return std::filesystem::path(path);
    return std::nullopt;
}

// Matches any part of the file name, case included, and ignores the folders:
// NotoSansCJK-Regular.ttc passes through "Noto".
bool isKnown(const std::filesystem::path& file, std::initializer_list<const char*> names) {
    const std::string name = file.filename().string();
    for (const char* known : names)
        if (name.find(known) != std::string::npos) return true;
    return false;
}

}  // namespace

WindowFonts WindowFonts::find() {
    WindowFonts fonts;
    fonts.latin = firstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    if (!fonts.latin) fonts.latin = fontconfigFile("DejaVu Sans");
    fonts.chinese = firstExisting({"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                   "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"});
    // fc-match always answers; only a font made for Chinese will do.
    if (!fonts.chinese)
        if (auto file = fontconfigFile(":lang=zh-cn"); file && isKnown(*file, {"wqy", "Noto", "CJK", "Han"}))
            fonts.chinese = file;
    return fonts;
}

// Joins the two parts with "; " when both fonts are missing.
std::string WindowFonts::missing() const {
    std::string message;
    if (!latin) message += "no font for Latin text: install fonts-dejavu-core";
    if (!chinese) {
        if (!message.empty()) message += "; ";
        message += "no font for Chinese text: install fonts-wqy-microhei or fonts-noto-cjk";
    }
    return message;
}

}  // namespace engine
