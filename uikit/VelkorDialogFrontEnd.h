#pragma once
// What the dialog front ends share: the open window, its back-key callback and closing it.
//
// A front end pushes at most one back callback while it is open: showing it again re-plays the
// pop-in but pushes nothing more, so no stale callback is left to swallow later back presses.
// The callback only reaches the front end while it lives.
#include "app/BackStack.h"
#include "uikit/VelkorDialogWindow.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

template <class W>
class VelkorDialogFrontEnd {
public:
    static constexpr float POP_IN_DURATION = 0.3f;

    VelkorDialogFrontEnd() = default;
    VelkorDialogFrontEnd(const VelkorDialogFrontEnd&) = delete;
    VelkorDialogFrontEnd& operator=(const VelkorDialogFrontEnd&) = delete;

    // The open window; none while closed.
    engine::Ref<W> dialogUI;

    bool isOpen() const { return window() != nullptr; }
    // Whether this front end's back callback is on the back stack.
    bool hasBackCallback() const { return m_backPushed; }
    // Aligns the open window's message; nothing while closed.
    void setDescriptionAlignment(int _alignment) {
        if (W* w = window()) {
            w->setDescriptionAlignment(_alignment);
        }
    }

protected:
    virtual ~VelkorDialogFrontEnd() {
        popBack();
        if (W* w = window()) {
            w->destroy();
        }
    }

    W* window() const {
        W* w = dialogUI.get();
        return (w && !w->isDestroyed() && !w->gameObject().isDestroyPending()) ? w : nullptr;
    }
    // The open window, or a new one (then `_created` is set); none without a dialog root.
    W* openWindow(std::string_view _templateName, bool& _created) {
        _created = false;
        if (W* w = window()) {
            return w;
        }
        W* w = createDialogWindow<W>(_templateName);
        dialogUI = w;
        _created = w != nullptr;
        return w;
    }
    // The open window, or a new one that _setUp fills with its texts first; none without a root.
    template <class SetUp>
    W* openAndSetUp(std::string_view _templateName, SetUp&& _setUp) {
        bool created = false;
        W* w = openWindow(_templateName, created);
        if (w && created) {
            _setUp(*w);
        }
        return w;
    }
    // A two-choice window (a question, the input dialog): a new one gets the texts; both choices
    // and the back key reach the front end's handlers (back as the negative choice).
    W* openTwoChoices(std::string_view _templateName, const std::string& _title, const std::string& _message,
                      const std::string& _positive, const std::string& _negative, std::function<void()> _onPositive,
                      std::function<void()> _onNegative) {
        W* w = openAndSetUp(_templateName, [&](W& _w) {
            _w.setTitle(_title);
            _w.setDescription(_message);
            _w.setPositiveLabel(_positive);
            _w.setNegativeLabel(_negative);
        });
        if (!w) {
            return nullptr;
        }
        w->positiveEvent.add(listenerKey(), std::move(_onPositive));
        w->negativeEvent.add(listenerKey(), _onNegative);
        pushBack(std::move(_onNegative));
        return w;
    }
    // Drops what openTwoChoices added to the open window.
    void unsubscribeChoices() {
        if (W* w = window()) {
            w->positiveEvent.remove(listenerKey());
            w->negativeEvent.remove(listenerKey());
        }
    }
    // Drops the front end's listeners from the open window.
    virtual void unsubscribe() = 0;
    // Every close: no listeners, no back callback, the window shrinking away or gone.
    void closeWith(bool _animated) {
        unsubscribe();
        popBack();
        detach(_animated);
    }
    void pushBack(std::function<void()> _onBack) {
        if (m_backPushed) {
            return;
        }
        std::weak_ptr<bool> alive = m_alive;
        BackStack::addCallback([alive, onBack = std::move(_onBack)] {
            if (!alive.expired()) {
                onBack();
            }
        });
        m_backPushed = true;
    }
    void popBack() {
        if (m_backPushed) {
            BackStack::cancelCurrentCallback();
            m_backPushed = false;
        }
    }
    // Lets go of the window: it shrinks away (or goes at once) and the front end is closed.
    void detach(bool _animated) {
        if (W* w = window()) {
            if (_animated) {
                w->tweenOutAndDestroy();
            } else {
                w->destroy();
            }
        }
        dialogUI.reset();
    }

private:
    const void* listenerKey() const { return this; }

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_backPushed = false;
};
