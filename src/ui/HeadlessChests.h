#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "state/ReadChestManage.h"

class BoxPlaneList;

// The headless player's hand on the chest queue, with autoplay: opens each chest that is due (gold,
// diamonds, atlas entries, card chests once free), asks for the video where the pop-up offers one,
// collects, taps through the dealt cards, and says what each chest granted. A chest left in the queue (no video for its diamonds, a pop-up closed by a tap)
// is tried again a minute later.
class HeadlessChests : public engine::Component {
public:
    using Say = std::function<void(const std::string&)>;

    explicit HeadlessChests(Say say) : say_(std::move(say)) {}

    void update(float deltaTime) override;
    int opened() const { return opened_; }

private:
    void PickChest();
    // The open chest's pop-up: collects once its video has answered; done once the pop-up has gone.
    void Follow();
    void Collect(BoxPlaneList& popup);
    // The chest left the queue: it was paid (or, for an atlas entry, seen).
    void SayOpened(const BoxPlaneList* popup);
    BoxPlaneList* Popup() const;
    bool PopupOpen() const;

    Say say_;
    std::optional<ChestData> chest_;  // the chest being opened, as it was in the queue
    engine::ObjectHandle popup_;      // its pop-up
    bool askedVideo_ = false;
    std::map<int64_t, double> retryAt_;  // chests left in the queue, by the game time they are tried again
    int opened_ = 0;
};
