#include "rewards/EventPlanet.h"

#include "data/ReadEventActionData.h"
#include "engine/widgets/Button.h"
#include "state/PlayerDataManager.h"

EventPlanet* EventPlanet::_instance = nullptr;

EventPlanet::~EventPlanet() {
    if (_instance == this) _instance = nullptr;
}

void EventPlanet::created() {
    _instance = this;
}

void EventPlanet::CheckGoldOrDiamond() {
    using DataStruct::Event_Button_Type::CONSUME_DIAMOND;
    using DataStruct::Event_Button_Type::CONSUME_GOLD;
    if (!eventData || !ReadEventActionData::_instance || !PlayerDataManager::_instance) return;
    const auto* row = ReadEventActionData::_instance->GetData(eventData->ID);
    auto* button = engine::componentOf<engine::Button>(receiveButton);
    if (!row || !button) return;
    const auto& wallet = *PlayerDataManager::_instance;
    if (row->button_type == CONSUME_DIAMOND) button->interactable = wallet.Diamond >= row->button_number;
    if (row->button_type == CONSUME_GOLD) button->interactable = wallet.GoldCoin >= row->button_number;
}
