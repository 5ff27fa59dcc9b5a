/*
 * Sorts a locale name or language tag into the few languages the game tells apart: the text is
 * cut, lowercased and given one separator, then judged by its start and, for Chinese, by the
 * script or region in it.
 */
#include "engine/core/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

SystemLanguage systemLanguageFromTag(std::string_view tag) {
    // "zh_CN.UTF-8", "en_US@euro": the encoding and modifier say nothing of the language.
    std::string lower(tag.substr(0, tag.find_first_of(".@")));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // "zh-TW" is now "zh_tw", so the region tests below need only the underscore form.
    std::replace(lower.begin(), lower.end(), '-', '_');
    // "C.UTF-8" ends here too, as its encoding is already cut off.
    if (lower.empty() || lower == "c" || lower == "posix") return SystemLanguage::Unknown;
    if (lower.rfind("zh", 0) == 0) {
        const auto has = [&](std::string_view part) { return lower.find(part) != std::string::npos; };
        // The script, when given, outranks the region: "zh-Hans-HK" is simplified.
        if (has("hant")) return SystemLanguage::ChineseTraditional;
        if (has("hans")) return SystemLanguage::ChineseSimplified;
        if (has("_tw") || has("_hk") || has("_mo")) return SystemLanguage::ChineseTraditional;
        if (has("_cn") || has("_sg")) return SystemLanguage::ChineseSimplified;
        // A bare "zh", or one with a region not listed above, leaves the script open.
        return SystemLanguage::Chinese;
    }
    if (lower.rfind("en", 0) == 0) return SystemLanguage::English;
    return SystemLanguage::Other;
}

}  // namespace engine
