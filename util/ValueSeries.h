#pragma once
// A cyclic cursor over a list of values: getNext() steps to the next one and wraps to the first.
// setData shares the caller's list rather than copying it.
#include <algorithm>
#include <memory>
#include <vector>

template <class T>
class ValueSeries {
public:
    explicit ValueSeries(int _size) : m_types(std::make_shared<std::vector<T>>()) {
        m_types->reserve(static_cast<std::size_t>(std::max(_size, 0)));
        resetIndex();
    }
    explicit ValueSeries(const std::vector<T>& _array) : m_types(std::make_shared<std::vector<T>>(_array)) {
        resetIndex();
    }

    // The value at the cursor; T{} when the cursor was set to a value not in the list.
    T currentValue() const {
        if (currentIndex >= 0 && currentIndex < count()) {
            return (*m_types)[static_cast<std::size_t>(currentIndex)];
        }
        return T{};
    }
    // Moves the cursor to the first equal value, or to "none" (-1).
    void setCurrentValue(const T& _value) { currentIndex = indexOf(_value); }

    bool Contains(const T& _object) const { return indexOf(_object) >= 0; }
    void remove(const T& _object) {
        const int at = indexOf(_object);
        if (at >= 0) {
            m_types->erase(m_types->begin() + at);
            resetIndex();
        }
    }
    void Add(const T& _object, int _quantity) {
        for (int i = 0; i < _quantity; ++i) {
            m_types->push_back(_object);
        }
        resetIndex();
    }
    void setData(std::shared_ptr<std::vector<T>> _data) {
        m_types = _data ? std::move(_data) : std::make_shared<std::vector<T>>();
        resetIndex();
    }
    // Keeps the cursor and its bound: reset (or give a list at least as long) before drawing.
    void setDataNoReset(std::shared_ptr<std::vector<T>> _data) {
        m_types = _data ? std::move(_data) : std::make_shared<std::vector<T>>();
    }
    void resetIndex() {
        cursorMax = count() - 1;
        currentIndex = 0;
    }
    const std::shared_ptr<std::vector<T>>& getData() const { return m_types; }

    // Steps to the next value and returns it; after the last comes the first. T{} when empty.
    T getNext() {
        ++currentIndex;
        // A list that shrank under the old bound also wraps, rather than reading past its end.
        if (currentIndex > cursorMax || currentIndex >= count()) {
            resetIndex();
        }
        return currentValue();
    }

    int currentIndex = 0;
    int cursorMax = -1;

private:
    int count() const { return static_cast<int>(m_types->size()); }
    int indexOf(const T& _value) const {
        auto it = std::find(m_types->begin(), m_types->end(), _value);
        return it == m_types->end() ? -1 : static_cast<int>(it - m_types->begin());
    }

    std::shared_ptr<std::vector<T>> m_types;
};
