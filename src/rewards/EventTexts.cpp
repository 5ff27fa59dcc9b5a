/*
 * Puts an event's icon and texts into the given widgets; an icon object without an Image is
 * skipped.
 */
#include "rewards/EventTexts.h"

#include "data/ReadTextConfig.h"
#include "engine/widgets/Image.h"
#include "ui/Widgets.h"

void FillEventTexts(const EventActionData& event, const engine::ObjectHandle& icon,
                    const engine::ObjectHandle& title, const engine::ObjectHandle& explanation) {
    if (auto* image = engine::componentOf<engine::Image>(icon))
        image->sprite = "TreasureBox_UI/EventIcon/" + event.planet_id;
    const ReadTextConfig* texts = ReadTextConfig::_instance;
    // The icon is set before this check, so it shows even without a text table.
    if (!texts) return;
    const std::string id = std::to_string(event.ID);
    SetText(title, texts->GetText("Event", "name_" + id));
    SetText(explanation, texts->GetText("Event", "text_" + id));
}
