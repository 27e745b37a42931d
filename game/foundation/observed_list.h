#pragma once
// A growable list that tells listeners after it changes: Changed(index) for an element write, Updated for
// anything else. Code that uses it as a plain std::vector changes it silently.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace game {

template <typename T>
class ObservedList : public std::vector<T> {
    using Base = std::vector<T>;

public:
    using Base::Base;

    // Starts with a no-op handler, so raising never fails; assign or wrap to listen.
    std::function<void(int)> Changed = [](int) {};
    std::function<void()> Updated = [] {};

    // Appends item, then raises Updated.
    void Add(const T& item) {
        Base::push_back(item);
        Updated();
    }
    // Removes the first element equal to item (if any), then raises Updated.
    void Remove(const T& item) {
        auto it = std::find(Base::begin(), Base::end(), item);
        if (it != Base::end()) Base::erase(it);
        Updated();
    }
    // Appends every element of c, then raises Updated.
    template <typename C>
    void AddRange(const C& c) {
        Base::insert(Base::end(), std::begin(c), std::end(c));
        Updated();
    }
    // Removes count elements from index; out of range throws and raises nothing.
    void RemoveRange(int index, int count) {
        if (index < 0 || count < 0 || index + count > Size()) throw std::out_of_range("RemoveRange");
        Base::erase(Base::begin() + index, Base::begin() + index + count);
        Updated();
    }
    // Empties the list, then raises Updated.
    void Clear() {
        Base::clear();
        Updated();
    }
    // Inserts item before index (0..size); out of range throws and raises nothing.
    void Insert(int index, const T& item) {
        if (index < 0 || index > Size()) throw std::out_of_range("Insert");
        Base::insert(Base::begin() + index, item);
        Updated();
    }
    // Inserts every element of c before index (0..size); out of range throws and raises nothing.
    template <typename C>
    void InsertRange(int index, const C& c) {
        if (index < 0 || index > Size()) throw std::out_of_range("InsertRange");
        Base::insert(Base::begin() + index, std::begin(c), std::end(c));
        Updated();
    }
    // Removes every element matching match, then raises Updated.
    template <typename P>
    void RemoveAll(P match) {
        Base::erase(std::remove_if(Base::begin(), Base::end(), match), Base::end());
        Updated();
    }
    // Replaces the element at index, then raises Changed(index); out of range throws and raises nothing.
    void Set(int index, const T& value) {
        Base::at(static_cast<size_t>(CheckedIndex(index))) = value;
        Changed(index);
    }
    // The element at index (read only, raises nothing).
    const T& Get(int index) const { return Base::at(static_cast<size_t>(CheckedIndex(index))); }

    // Indexer: reads raise nothing, assignments go through Set.
    class Element {
    public:
        Element& operator=(const T& value) {
            list_.Set(index_, value);
            return *this;
        }
        Element& operator=(const Element& other) { return *this = static_cast<const T&>(other); }
        operator const T&() const { return list_.Get(index_); }

    private:
        friend class ObservedList;
        Element(ObservedList& list, int index) : list_(list), index_(index) {}
        ObservedList& list_;
        int index_;
    };
    Element operator[](int index) { return Element(*this, index); }
    const T& operator[](int index) const { return Get(index); }

private:
    int Size() const { return static_cast<int>(Base::size()); }
    int CheckedIndex(int index) const {
        if (index < 0 || index >= Size()) throw std::out_of_range("ObservedList index");
        return index;
    }
};

}  // namespace game
