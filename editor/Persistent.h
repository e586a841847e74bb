#pragma once
// The base of the small objects an editor publishes as properties. Assigning one object to
// another is checked at run time, as the font rules need.

#include <functional>

namespace qed {

class TQedPersistent {
public:
    virtual ~TQedPersistent() = default;

    // Called after every change, so that the owning editor repaints.
    std::function<void()> OnChange;

protected:
    void Changed() {
        if (OnChange) OnChange();
    }
};

} // namespace qed
