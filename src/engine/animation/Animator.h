#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handlers.h"

namespace engine {

// Plays animation states by name, one current state per layer. Nothing is drawn: the lengths of the
// states come from data, so that a state's end event fires once its length has passed in game time, and
// every play is recorded for tests. Play, SetBool and GetBool keep the names the game's code calls.
class Animator final : public Component {
public:
    struct PlayRecord {
        int layer;
        std::string state;
        float normalizedTime;
        bool operator==(const PlayRecord&) const = default;
    };

    // Starts `state` on `layer` at `normalizedTime` (0 = its start, 1 = its end) of its length. Playing a
    // state again restarts it; the state it replaces on the layer never reaches its end.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    void SetBool(std::string_view name, bool value);
    // False for a name never set.
    bool GetBool(std::string_view name) const;

    // The state last played on the layer, or "" when none was.
    const std::string& currentState(int layer) const;
    // How far the layer's current state is through its length at this moment of game time (1 at its end,
    // more after it); the start value for a state without a length, 0 on a layer that played nothing.
    float normalizedTime(int layer) const;
    bool isInState(int layer, std::string_view state) const { return currentState(layer) == state; }
    const std::vector<PlayRecord>& plays() const { return plays_; }

    // A state without a length has no end event.
    void setStateLength(std::string_view state, double seconds);
    // The handlers run when a play of the state reaches its end, on whichever layer it plays.
    void onStateEnd(std::string_view state, std::function<void()> handler);

    // The copy keeps the state lengths and the bools; it has played nothing and has no handlers.
    std::shared_ptr<Component> clone() const override;

private:
    static std::string endCallName(int layer);

    // When the layer's current state began (game time, as if from its start) and its length; the name of
    // the layer's end call, made once.
    struct Timing {
        double start = 0;
        double length = 0;
        float from = 0;
        std::string endCall;
    };
    std::map<int, std::string> current_;
    std::map<int, Timing> timing_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, double, std::less<>> lengths_;
    std::map<std::string, Handlers<>, std::less<>> endHandlers_;
    std::vector<PlayRecord> plays_;
};

}  // namespace engine
