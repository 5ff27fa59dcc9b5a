#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

// The handlers of one event of a component (a click, a changed value, a state's end), run in the order
// they were added. Each runs guarded, so a throwing handler is logged and the others still run.
template <class... Args>
class Handlers {
public:
    void add(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }

    // A handler may add or clear handlers; this run still calls the ones there were when it began.
    void run(const Component& owner, std::string_view what, Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& handler : snapshot) owner.engine().guarded(&owner, what, [&] { handler(args...); });
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace engine
