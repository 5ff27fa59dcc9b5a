/*
 * Publishes the handbook component as the instance and sets its title from the text table: type 1
 * takes airName, any other value counselorName.
 */
#include "galaxy/HandBookUI.h"

#include "data/ReadTextConfig.h"
#include "engine/widgets/Text.h"

HandBookUI* HandBookUI::_instance = nullptr;

HandBookUI::~HandBookUI() {
    if (_instance == this) _instance = nullptr;
}

void HandBookUI::created() {
    _instance = this;
}

void HandBookUI::ShowLayer(int type_) {
    type = type_;
    auto* text = engine::componentOf<engine::Text>(title);
    if (text && ReadTextConfig::_instance)
        text->text = ReadTextConfig::_instance->GetText("HandBook", type == 1 ? "airName" : "counselorName");
}
