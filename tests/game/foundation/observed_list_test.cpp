/*
 * Runs an ObservedList of ints through its editing calls and compares the resulting contents and
 * the callbacks raised with expected values. A Recorder hooks the list's two callbacks and logs
 * them as strings, so one vector comparison checks their kind, index, order and number. The
 * table-driven tests build a new list of 1, 2, 3 and a new Recorder for each row, so no row sees
 * the effects of another.
 */
#include "game/foundation/observed_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using game::ObservedList;

namespace {

// Records every event raised by the list under test.
struct Recorder {
    // The callbacks capture this, so a Recorder must stay where it was built and must not be
    // copied or moved while the list can still change.
    explicit Recorder(ObservedList<int>& list) {
        list.Updated = [this] { events.push_back("updated"); };
        list.Changed = [this](int i) { events.push_back("changed " + std::to_string(i)); };
    }
    std::vector<std::string> events;
};

struct OpCase {
    const char* name;
    std::function<void(ObservedList<int>&)> op;
    std::vector<int> after;
    // The exact sequence expected; an empty one means the operation has to be silent.
    std::vector<std::string> events;
};

TEST(ObservedListTest, EachOperationChangesTheListThenRaisesItsEventOnce) {
    const std::vector<OpCase> cases = {
        {"Add", [](auto& l) { l.Add(9); }, {1, 2, 3, 9}, {"updated"}},
        {"Remove present", [](auto& l) { l.Remove(2); }, {1, 3}, {"updated"}},
        {"Remove absent", [](auto& l) { l.Remove(7); }, {1, 2, 3}, {"updated"}},
        {"AddRange",
         [](auto& l) {
             l.AddRange(std::vector<int>{4, 5});
         },
         {1, 2, 3, 4, 5},
         {"updated"}},
        {"RemoveRange", [](auto& l) { l.RemoveRange(0, 2); }, {3}, {"updated"}},
        {"Clear", [](auto& l) { l.Clear(); }, {}, {"updated"}},
        {"Insert", [](auto& l) { l.Insert(1, 8); }, {1, 8, 2, 3}, {"updated"}},
        {"InsertRange",
         [](auto& l) {
             // Index 3 equals the list's size, the last position an insertion may take, so 6 and 7
             // land after the 3.
             l.InsertRange(3, std::vector<int>{6, 7});
         },
         {1, 2, 3, 6, 7},
         {"updated"}},
        {"RemoveAll", [](auto& l) { l.RemoveAll([](int v) { return v != 2; }); }, {2}, {"updated"}},
        {"indexer write", [](auto& l) { l[1] = 5; }, {1, 5, 3}, {"changed 1"}},
        {"indexer read",
         [](auto& l) {
             // The int forces whatever the indexer returns into a plain value, so this is a real
             // read and must raise nothing.
             int v = l[2];
             EXPECT_EQ(v, 3);
         },
         {1, 2, 3},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObservedList<int> list{1, 2, 3};
        Recorder rec(list);
        c.op(list);
        EXPECT_EQ(std::vector<int>(list.begin(), list.end()), c.after);
        EXPECT_EQ(rec.events, c.events);
    }
}

TEST(ObservedListTest, ClearingAnEmptyListStillRaisesUpdated) {
    ObservedList<int> list;
    Recorder rec(list);
    list.Clear();
    EXPECT_EQ(rec.events, std::vector<std::string>{"updated"});
}

TEST(ObservedListTest, FailingOperationsRaiseNothingAndKeepTheList) {
    // Each position lies just outside the three elements: removing two from index 2 would need an
    // index 3, and an insertion may go no further than 3.
    const std::vector<std::pair<const char*, std::function<void(ObservedList<int>&)>>> cases = {
        {"RemoveRange past end", [](auto& l) { l.RemoveRange(2, 2); }},
        {"Insert past end", [](auto& l) { l.Insert(4, 0); }},
        {"InsertRange negative", [](auto& l) { l.InsertRange(-1, std::vector<int>{1}); }},
        {"indexer write past end", [](auto& l) { l[3] = 0; }},
    };
    for (const auto& [name, op] : cases) {
        SCOPED_TRACE(name);
        ObservedList<int> list{1, 2, 3};
        Recorder rec(list);
        EXPECT_THROW(op(list), std::out_of_range);
        EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{1, 2, 3}));
        EXPECT_TRUE(rec.events.empty());
    }
}

TEST(ObservedListTest, RaisingWithoutListenersDoesNothing) {
    ObservedList<int> list;
    // Neither callback is set here, so Add and the indexer write each reach their raising step
    // with nothing to call.
    list.Add(1);
    list[0] = 2;
    EXPECT_EQ(list.Get(0), 2);
}

TEST(ObservedListTest, UsedAsAPlainVectorItChangesSilently) {
    ObservedList<int> list;
    Recorder rec(list);
    // Calls through this reference are vector's own push_back and clear, which know nothing of the
    // callbacks.
    std::vector<int>& plain = list;
    plain.push_back(4);
    plain.clear();
    EXPECT_TRUE(rec.events.empty());
}

}  // namespace
