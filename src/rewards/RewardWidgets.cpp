#include "rewards/RewardWidgets.h"

#include "rewards/BuffPopUp.h"
#include "ui/Widgets.h"

void BuildBuffPopUp(engine::Engine& engine, engine::GameObject& canvas, engine::GameObject& popups) {
    engine::GameObject& holder = Widget(engine, "BuffPopUp", canvas);
    auto& panel = holder.addComponent<BuffPopUp>();
    engine::GameObject& button = ButtonWidget(engine, "bt_buff", canvas);
    panel.scene_button = button.handle();
    panel.scene_terup = ImageWidget(engine, "scene_terup", button).handle();
    panel.icon = ImageWidget(engine, "icon", button).handle();
    panel.sp_scene_terup = "TreasureBox_UI/Buff/terup";
    panel.sp_scene_terup_1 = "TreasureBox_UI/Buff/terup_1";
    panel.sp_icon = "TreasureBox_UI/Buff/icon";
    panel.sp_icon_1 = "TreasureBox_UI/Buff/icon_1";

    engine::GameObject& layer = Hidden(Widget(engine, "BuffPopLayer", popups));
    panel.pop_layer = layer.handle();
    panel.mask = ButtonWidget(engine, "mask", layer).handle();
    panel.main_name = TextWidget(engine, "main_name", layer).handle();
    for (const BuffPopUp::Slot& slot : BuffPopUp::kSlots) {
        const std::string number = std::to_string(&slot - BuffPopUp::kSlots.data() + 1);
        engine::GameObject& offer = ButtonWidget(engine, ("bt_buff_" + number).c_str(), layer);
        panel.*slot.button = offer.handle();
        panel.*slot.name = TextWidget(engine, ("name_buff_" + number).c_str(), offer).handle();
        panel.*slot.describe = TextWidget(engine, ("describe_" + number).c_str(), offer).handle();
        panel.*slot.time = TextWidget(engine, ("time_" + number).c_str(), offer).handle();
    }
    panel.bt_close = ButtonWidget(engine, "bt_close", layer).handle();
}
