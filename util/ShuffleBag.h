#pragma once
// Hands out a list's elements in random order, each once per cycle; the next cycle follows in a
// fresh order. Draws use the engine's shared generator.
#include "engine/core/Random.h"
#include "util/ArrayTools.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class ShuffleBag {
public:
    explicit ShuffleBag(int _size) : m_types(std::make_shared<std::vector<T>>()) {
        m_types->reserve(static_cast<std::size_t>(std::max(_size, 0)));
    }
    explicit ShuffleBag(const std::vector<T>& _array) : m_types(std::make_shared<std::vector<T>>(_array)) {
        shuffleAll();
    }

    void shuffleAll() {
        auto shuffled = std::make_shared<std::vector<T>>(*m_types);
        ArrayTools::shuffle(*shuffled);
        m_types = std::move(shuffled);
        ResetCursor();
    }
    bool Contains(const T& _object) const {
        return std::find(m_types->begin(), m_types->end(), _object) != m_types->end();
    }
    void remove(const T& _object) {
        auto it = std::find(m_types->begin(), m_types->end(), _object);
        if (it != m_types->end()) {
            m_types->erase(it);
        }
        ResetCursor();
    }
    void Add(const T& _object, int _quantity) {
        for (int i = 0; i < _quantity; ++i) {
            m_types->push_back(_object);
        }
        ResetCursor();
    }
    // Takes the list, shuffles it into a new one and resets.
    void setData(std::shared_ptr<std::vector<T>> _data) {
        m_types = _data ? std::move(_data) : std::make_shared<std::vector<T>>();
        shuffleAll();
    }
    // Takes the list as it is and keeps the cursors.
    void setDataNoShuffle(std::shared_ptr<std::vector<T>> _data) {
        m_types = _data ? std::move(_data) : std::make_shared<std::vector<T>>();
    }
    void ResetCursor() {
        cursorMax = count() - 1;
        cursorCurrent = cursorMax;
    }
    const std::shared_ptr<std::vector<T>>& getData() const { return m_types; }

    // The next element of this cycle; T{} from an empty bag.
    T getNext() {
        if (m_types->empty()) {
            return T{};
        }
        if (cursorCurrent >= count()) {
            ResetCursor(); // the list shrank under the old cursor
        }
        if (cursorCurrent <= 0) {
            ResetCursor();
            return (*m_types)[0];
        }
        const int i = engine::Random::range(0, cursorCurrent);
        T taken = (*m_types)[static_cast<std::size_t>(i)];
        using std::swap;
        swap((*m_types)[static_cast<std::size_t>(i)], (*m_types)[static_cast<std::size_t>(cursorCurrent)]);
        --cursorCurrent;
        return taken;
    }

    int cursorCurrent = 0;
    int cursorMax = 0;

private:
    int count() const { return static_cast<int>(m_types->size()); }

    std::shared_ptr<std::vector<T>> m_types;
};
