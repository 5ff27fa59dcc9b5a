#include "rewards/EventControlUI.h"

#include "data/XmlTableFormat.h"

EventControlUI* EventControlUI::_instance = nullptr;

EventControlUI::~EventControlUI() {
    if (_instance == this) _instance = nullptr;
}

void EventControlUI::created() {
    _instance = this;
}

void EventControlUI::CloneEvent(const EventActionData& eventData, bool is_Init) {
    if (isListOpen)
        rows.push_back(eventData);
    else if (!is_Init)
        toastPlanet = ParseIntText(eventData.planet_id).value_or(0);
    if (EventActionDataManage::_instance)
        badgeCount = static_cast<int>(EventActionDataManage::_instance->GetEventActionCount().size());
}
