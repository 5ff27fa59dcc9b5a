#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SystemLanguage.h"

// The text table: every visible text of the game, by section and key, in the device's language.
// Loads when it first starts; code run when components are created must not use it.
class ReadTextConfig : public engine::Component {
public:
    using TextSection = std::map<std::string, std::string, std::less<>>;

    static ReadTextConfig* _instance;

    std::string path;
    engine::SystemLanguage SystemLanguage = engine::SystemLanguage::Unknown;
    // The texts of the chosen language only, by section name and then by ID.
    std::map<std::string, TextSection, std::less<>> TextTableDic;

    ~ReadTextConfig() override;
    void created() override;
    void started() override;

    void ReadTextConfigFile();
    // The text prepared for display: [ ] become < >, and a backslash followed by n a line break. An empty
    // text logs an error and gives TableName + ID. An unknown section or ID throws std::out_of_range.
    std::string GetText(std::string_view TableName, std::string_view ID) const;
};
