#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// A vertical list that keeps a pool of row objects: of its `totalCount` entries, those in view are bound
// to the pooled rows, in order, from the first entry in view. The pool holds the rows the view fits and one
// more. A row is bound again only when the entry it shows moves (scrolling, a count that shortens the list,
// refreshFrom); a row the game destroys is replaced in the list's next frame.
class ListView final : public Component {
public:
    // Makes one row under the list's content.
    using RowFactory = std::function<GameObject&(GameObject& content)>;
    // Shows entry `index` on a row.
    using Binder = std::function<void(GameObject& row, int index)>;

    ObjectHandle content;  // the rows' parent
    float rowHeight = 150;
    float viewHeight = 1500;
    bool vertical = true;  // the scrolling switch

    void setRowFactory(RowFactory factory) { factory_ = std::move(factory); }
    void onBind(Binder binder) { binder_ = std::move(binder); }

    int totalCount() const { return total_; }
    void setTotalCount(int count);
    // Binds again the rows showing entry `index` and later ones, after the entries changed from there on.
    void refreshFrom(int index);
    int firstIndex() const { return first_; }
    // Scrolls so that entry `index` is in view (as far as the list goes); false, and nothing moves, while
    // scrolling is off.
    bool scrollTo(int index);
    // The row showing entry `index`, or null when it is not in view.
    GameObject* rowAt(int index) const;

    void update(float deltaTime) override;

private:
    int poolSize() const;
    void bindRows(int fromIndex);

    RowFactory factory_;
    Binder binder_;
    std::vector<ObjectHandle> rows_;
    std::vector<int> bound_;  // the entry each row shows; -1 for none
    int total_ = 0;
    int first_ = 0;
};

}  // namespace engine
