#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class DataFolder;
}

// The check record of the save key: a short known text enciphered with the key of the folder's saves,
// written by the first run on the folder. It tells a wrong key (nothing may be touched) from a damaged
// save (kept aside as usual).
class SaveKeyCheck {
public:
    static constexpr std::string_view kFileName = "SaveKey.check";
    static constexpr std::string_view kText = "idleshooter save key";

    // Nothing when the loaded key opens the folder's saves, writing the record when there is none; else
    // why the game must not start. A folder without a record (made by an earlier build) is judged by its
    // save files: a wrong key when some are whole cipher blocks the key does not open and none opens.
    static std::optional<std::string> Verify(const engine::DataFolder& folder);
};
