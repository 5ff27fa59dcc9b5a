/*
 * Polls the pending events, shows their number on the event button and runs the sliding list.
 * OpenEventList fills the list with rows from a fresh query. CloseEventList only starts the
 * closing animation, and CloseEventList_An, called at its end, hides the panels and destroys the
 * rows. In between, Openin is already false, so CloneEvent answers a new event with a toast
 * instead of a row. MoveEffect swaps the list and the detail window with two routines.
 */
#include "rewards/EventControlUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"
#include "rewards/EventList.h"
#include "rewards/EventTips.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"
#include "ui/Widgets.h"

EventControlUI* EventControlUI::_instance = nullptr;

namespace {

constexpr const char* kClickSound = "音乐音效/音效/按钮-2";
constexpr const char* kEventSound = "音乐音效/音效/事件提示";

// A copy of a hidden template under `parent`, shown, at local scale and position (1, 1, 1).
engine::GameObject* CopyOf(engine::Engine& engine, const engine::ObjectHandle& original,
                           const engine::ObjectHandle& parent) {
    const engine::GameObject* source = original.get();
    if (!source) return nullptr;
    engine::GameObject& copy = engine.instantiate(*source, parent.get());
    copy.transform().setLocalScale(glm::vec3(1));
    copy.transform().setLocalPosition(glm::vec3(1));
    copy.setActive(true);
    return &copy;
}

void PlaceAt(const engine::ObjectHandle& object, const engine::ObjectHandle& place) {
    if (object && place) object->transform().setLocalPosition(place->transform().localPosition());
}

}  // namespace

EventControlUI::~EventControlUI() {
    if (_instance == this) _instance = nullptr;
}

void EventControlUI::created() {
    _instance = this;
}

void EventControlUI::started() {
    OnClick(eventListButton, [this] { OpenEventList(); });
    OnClick(Mask, [this] { CloseEventList(); });
    CloseEventsystem();
    RefreshCount();
    invokeRepeating("RefreshCount", kRefreshPeriod, kRefreshPeriod, [this] { RefreshCount(); });
}

void EventControlUI::CloseEventsystem() {
    if (!EventActionDataManage::_instance || !EventActionDataManage::_instance->Is_Lock_Event) return;
    for (const engine::ObjectHandle* part : {&eventListButton, &EventList, &Mask, &News})
        SetShown(*part, false);
}

void EventControlUI::RefreshEventNumber() {
    if (EventActionDataManage::_instance)
        _eventActionDataList = EventActionDataManage::_instance->GetEventActionCount();
    const bool pending = !_eventActionDataList.empty();
    // With nothing pending the text keeps its old number, since the badge is hidden below.
    if (pending) SetText(eventNumber, std::to_string(_eventActionDataList.size()));
    SetSprite(eventListButton, pending ? YellowSprite : GraySprite);
    if (const engine::GameObject* button = eventListButton.get(); button && !button->children().empty())
        button->children().front()->setActive(pending);
}

void EventControlUI::CloneEvent(const EventActionData& eventData, bool is_Init) {
    if (Openin) {
        if (engine::GameObject* row = CopyOf(engine(), CloneEvent_obj, CloneEvent_Parent)) {
            // The leading :: is needed: inside this class the plain name EventList means the panel
            // handle, not the row component.
            auto& view = row->getComponent<::EventList>() ? *row->getComponent<::EventList>()
                                                          : row->addComponent<::EventList>();
            view.News = News;
            eventsystemObj.push_back({eventData, row->handle()});
            view.SetData(eventsystemObj.back());
        }
    } else if (!is_Init) {
        EventTip(eventData.planet_id);
    }
    RefreshEventNumber();
}

void EventControlUI::InitEvent() {
    RefreshEventNumber();
    // Looped over as a copy, because each CloneEvent call ends in RefreshEventNumber, which
    // assigns _eventActionDataList anew and would invalidate the iteration.
    const std::vector<EventActionData> pending = _eventActionDataList;
    for (const EventActionData& event : pending) CloneEvent(event, true);
}

void EventControlUI::EventTip(const std::string& planet_id) {
    engine::GameObject* tip = CopyOf(engine(), eventTips_obj, eventTipsParent);
    if (!tip) return;
    if (!tip->children().empty())
        SetSprite(tip->children().front()->handle(), "TreasureBox_UI/EventIcon/" + planet_id);
    tip->addComponent<EventTips>();
    PlayState(tip->handle(), "Open", 0);
    eventTips.push_back(tip->handle());
    MusicManager::PlaySound(kEventSound);
}

void EventControlUI::OpenEventList() {
    // Open already, or opening: a second opening would list every event twice.
    if (is_opening || Openin) return;
    is_opening = true;
    is_closing = false;
    // Must be set before InitEvent: CloneEvent makes rows only while it is true, and with is_Init
    // set it would show no toast either.
    Openin = true;
    InitEvent();
    if (UIManagerData::Instence) UIManagerData::Instence->ButtonAnimation(eventListButton.get());
    MusicManager::PlaySound(kClickSound);
    SetShown(EventList, true);
    SetShown(Mask, true);
    PlayState(gameObject().handle(), "Event_Open", 0);
}

void EventControlUI::OpenAn_end() {
    is_opening = false;
}

void EventControlUI::CloseEventList() {
    if (is_moveing || is_closing) return;
    is_opening = false;
    Openin = false;
    is_closing = true;
    MusicManager::PlaySound(kClickSound);
    PlayState(gameObject().handle(), "Event_Close", 0);
}

void EventControlUI::CloseEventList_An() {
    is_closing = false;
    // Puts both panels back at their starting places, so that the next opening shows the list even
    // if this one closed from the detail window.
    InitPo();
    for (const engine::ObjectHandle* part : {&EventList, &Mask, &News}) SetShown(*part, false);
    RemoveAllObj();
}

void EventControlUI::RemoveEventObj(int id) {
    std::erase_if(eventsystemObj, [id](const EventStrut& row) {
        if (row._EventData.ID != id) return false;
        if (engine::GameObject* object = row.Clone_EventObj.get()) object->destroy();
        return true;
    });
    // The refresh has to follow the removal, because EventPlanet::Close reads the refreshed list
    // to decide whether any event is left.
    if (EventActionDataManage::_instance) EventActionDataManage::_instance->RemoveEventActionData(id);
    RefreshEventNumber();
}

void EventControlUI::RemoveAllObj() {
    for (const EventStrut& row : eventsystemObj)
        if (engine::GameObject* object = row.Clone_EventObj.get()) object->destroy();
    eventsystemObj.clear();
}

void EventControlUI::MoveEffect(bool is_back) {
    // A slide still running the other way would pull the same panels back, so it is stopped first.
    stopAllRoutines();
    startRoutine(Move(eventList, is_back ? eventList_S : eventList_E));
    startRoutine(Move(eventPlane, is_back ? eventPlane_S : eventPlane_E));
}

engine::Routine EventControlUI::Move(engine::ObjectHandle start, engine::ObjectHandle end) {
    is_moveing = true;
    for (;;) {
        engine::GameObject* moving = start.get();
        const engine::GameObject* target = end.get();
        if (!moving || !target) break;
        const glm::vec3 at = moving->transform().localPosition();
        const glm::vec3& to = target->transform().localPosition();
        // Each step covers 15% of the rest: from 100 away it goes to 85, then 72.25, and after 19
        // steps is within 5 and snaps. Without the snap it would only creep closer. The test looks
        // at x alone, but the snap sets all three coordinates.
        if (std::abs(at.x - to.x) <= kSlideSnap) {
            moving->transform().setLocalPosition(to);
            break;
        }
        moving->transform().setLocalPosition(at + (to - at) * kSlideRate);
        co_await engine::WaitSeconds{kSlideStep};
    }
    is_moveing = false;
}

void EventControlUI::InitPo() {
    stopAllRoutines();
    // A stopped Move never reaches its own reset, and a flag left true would make CloseEventList
    // ignore every call.
    is_moveing = false;
    PlaceAt(eventList, eventList_S);
    PlaceAt(eventPlane, eventPlane_S);
}
