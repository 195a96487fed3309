#pragma once
// Shuffles and random picks on the engine's shared generator.
#include "engine/core/Random.h"

#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

class ArrayTools {
public:
    ArrayTools() = delete;

    // A typed copy of any range whose elements convert to T (for example an enumeration's list
    // of values), same order.
    template <class T, class Range>
    static std::vector<T> getArrayFromSystemArray(const Range& _systemArray) {
        std::vector<T> typed;
        for (const auto& element : _systemArray) {
            typed.push_back(static_cast<T>(element));
        }
        return typed;
    }

    // Fisher-Yates from the end, in place; returns the same container.
    template <class C>
    static C& shuffle(C& _array) {
        const int length = static_cast<int>(std::size(_array));
        for (int n = length; n >= 2; --n) {
            const int i = engine::Random::range(0, n);
            using std::swap;
            swap(_array[static_cast<std::size_t>(i)], _array[static_cast<std::size_t>(n - 1)]);
        }
        return _array;
    }
    // The same shuffle from a fixed seed; the shared generator continues as if untouched.
    template <class C>
    static C& shuffle(C& _array, int _tempRandomSeed) {
        const engine::Random::State saved = engine::Random::state();
        engine::Random::seed(static_cast<std::uint32_t>(_tempRandomSeed));
        shuffle(_array);
        engine::Random::setState(saved);
        return _array;
    }

    // A uniformly chosen element; T{} for a missing or empty list.
    template <class T>
    static T getRandomFromArray(const std::vector<T>* _array) {
        if (!_array || _array->empty()) {
            return T{};
        }
        return (*_array)[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(_array->size())))];
    }
    template <class T>
    static T getRandomFromArray(const std::vector<T>& _array) {
        return getRandomFromArray(&_array);
    }
    template <class T>
    static T getRandomFromList(const std::vector<T>& _list) {
        return getRandomFromArray(&_list);
    }

    // False for a missing list; scans from the last element to the first.
    template <class T, class V>
    static bool arrayContains(const std::vector<T>* _array, const V& _lookupValue) {
        if (!_array) {
            return false;
        }
        for (auto it = _array->rbegin(); it != _array->rend(); ++it) {
            if (*it == _lookupValue) {
                return true;
            }
        }
        return false;
    }
    template <class T, class V>
    static bool arrayContains(const std::vector<T>& _array, const V& _lookupValue) {
        return arrayContains(&_array, _lookupValue);
    }
};
