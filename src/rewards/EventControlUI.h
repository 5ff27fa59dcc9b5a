#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "rewards/EventStrut.h"
#include "state/EventActionDataManage.h"

// The random-events list of the main screen: the event button with its count badge, the toast of a new
// event while the list is closed, the sliding list with one row per pending event while it is open, and
// the slides between the list and the detail window. Its object's animator plays "Event_Open",
// "Event_Close" and "Event_Button"; the first two's ends call OpenAn_end and CloseEventList_An.
class EventControlUI : public engine::Component {
public:
    static EventControlUI* _instance;
    static constexpr double kRefreshPeriod = 5.0;
    static constexpr double kSlideStep = 0.01;
    static constexpr float kSlideRate = 0.15f;
    static constexpr float kSlideSnap = 5.0f;

    engine::ObjectHandle eventListButton;  // Button, Image; child 0 is the count badge
    engine::ObjectHandle eventNumber;      // Text: the count
    std::string GraySprite, YellowSprite;  // the button without / with pending events
    engine::ObjectHandle EventList;        // the list panel
    engine::ObjectHandle Mask;             // Button: the list's backdrop; a press closes the list
    engine::ObjectHandle News;             // the detail window
    engine::ObjectHandle CloneEvent_obj;   // the hidden row template
    engine::ObjectHandle CloneEvent_Parent;
    std::vector<EventStrut> eventsystemObj;                       // the rows on screen
    std::vector<EventActionData> _eventActionDataList;            // the pending events at the last refresh
    engine::ObjectHandle eventList, eventList_S, eventList_E;     // the sliding list, shown / pushed aside
    engine::ObjectHandle eventPlane, eventPlane_S, eventPlane_E;  // the detail window, hidden / shown
    bool is_moveing = false;
    bool is_opening = false;
    bool is_closing = false;
    bool Openin = false;                 // the list is open
    engine::ObjectHandle eventTips_obj;  // the hidden toast template (Image child 0, Button, Animator)
    engine::ObjectHandle eventTipsParent;
    std::vector<engine::ObjectHandle> eventTips;  // toasts shown, oldest first

    ~EventControlUI() override;
    void created() override;
    void started() override;

    // While the events are locked the whole events interface is hidden.
    void CloseEventsystem();
    void RefreshEventNumber();
    void RefreshCount() { RefreshEventNumber(); }
    // A pending event: a row while the list is open, else (for a new one) a toast; the badge follows.
    void CloneEvent(const EventActionData& eventData, bool is_Init);
    void InitEvent();
    void EventTip(const std::string& planet_id);
    void OpenEventList();
    void OpenAn_end();
    void CloseEventList();
    void CloseEventList_An();
    // Removes the rows of the event, then the event itself (saved).
    void RemoveEventObj(int id);
    void RemoveAllObj();
    // Slides the list aside and the detail window in, or back (is_back).
    void MoveEffect(bool is_back);
    engine::Routine Move(engine::ObjectHandle start, engine::ObjectHandle end);
    void InitPo();
};
