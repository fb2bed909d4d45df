#include "engine/core/function.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/event.h"

namespace {

using engine::Function;

// A callable that holds a share of `life`, so a test can see when its captures are released.
template <std::size_t Padding>
struct Holder {
    std::shared_ptr<int> life;
    std::array<char, Padding> padding{};
    int operator()(int x) const { return x + *life; }
};

template <class T>
class FunctionStorageTest : public ::testing::Test {};
// Small enough to stay inside the Function, and too large for it (kept on the heap).
using Storages = ::testing::Types<Holder<8>, Holder<200>>;
TYPED_TEST_SUITE(FunctionStorageTest, Storages);

TYPED_TEST(FunctionStorageTest, CopiesCallLikeTheOriginalAndEachReleasesItsCapturesOnce) {
    auto life = std::make_shared<int>(10);
    {
        Function<int(int)> f = TypeParam{life};
        EXPECT_EQ(life.use_count(), 2);
        Function<int(int)> copy = f;
        EXPECT_EQ(life.use_count(), 3);
        Function<int(int)> moved = std::move(copy);
        EXPECT_FALSE(copy);  // NOLINT: a moved-from Function is empty, as the game relies on
        EXPECT_EQ(life.use_count(), 3);
        EXPECT_EQ(f(1), 11);
        EXPECT_EQ(moved(2), 12);
        f = nullptr;
        EXPECT_FALSE(f);
        EXPECT_EQ(life.use_count(), 2);
    }
    EXPECT_EQ(life.use_count(), 1);
}

TEST(FunctionTest, EmptyStdFunctionsAndNullPointersMakeEmptyFunctions) {
    const std::function<void()> none;
    void (*nothing)() = nullptr;
    EXPECT_FALSE(Function<void()>(none));
    EXPECT_FALSE(Function<void()>(nothing));
    EXPECT_FALSE(Function<void()>());
    const std::function<void()> some = [] {};
    EXPECT_TRUE(Function<void()>(some));
}

TEST(FunctionTest, AMutableLambdaKeepsItsStateAndACopyStartsFromWhereItWas) {
    Function<int()> counter = [n = 0]() mutable { return ++n; };
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(counter(), 2);
    Function<int()> copy = counter;
    EXPECT_EQ(copy(), 3);
    EXPECT_EQ(counter(), 3);
}

TEST(FunctionTest, ArgumentsPassByReferenceAndMoveOnlyValuesPassThrough) {
    Function<void(std::string&)> append = [](std::string& s) { s += "!"; };
    std::string text = "hi";
    append(text);
    EXPECT_EQ(text, "hi!");
    Function<int(std::unique_ptr<int>)> take = [](std::unique_ptr<int> p) { return *p; };
    EXPECT_EQ(take(std::make_unique<int>(7)), 7);
}

// An entry left by one subscriber serves the next: the old handler's captures go at once and
// it is never called again, whether it left outside a publish or during one.
TEST(EventEntryReuseTest, ALeftHandlerIsReleasedAndNeverCalledWhenItsEntryServesANewOne) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    auto life = std::make_shared<int>(0);
    const auto a =
        event.Subscribe([&calls, life](int x) { calls.push_back("a" + std::to_string(x)); });
    engine::EventToken b = 0;
    b = event.Subscribe([&](int x) {
        calls.push_back("b" + std::to_string(x));
        event.Unsubscribe(b);  // leaves during the publish
    });
    EXPECT_EQ(life.use_count(), 2);
    event.Publish(1);
    EXPECT_TRUE(event.Unsubscribe(a));
    EXPECT_EQ(life.use_count(), 1);
    EXPECT_FALSE(event.Unsubscribe(a));
    event.Subscribe([&](int x) { calls.push_back("c" + std::to_string(x)); });
    event.Subscribe([&](int x) { calls.push_back("d" + std::to_string(x)); });
    event.Publish(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c2", "d2"}));
    EXPECT_EQ(event.SubscriberCount(), 2u);
}

// A copy of an event shares its entries (a leave counts in both): an entry the copy still
// holds is never refilled with the original's next subscriber.
TEST(EventEntryReuseTest, AnEntryACopySharesIsNotReusedByTheOriginal) {
    engine::Event<> event;
    int first = 0;
    int second = 0;
    const auto token = event.Subscribe([&] { ++first; });
    const engine::Event<> copy = event;
    event.Unsubscribe(token);
    event.Subscribe([&] { ++second; });
    copy.Publish();
    event.Publish();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// Only the subscriptions after the token are reached, in order; one that left is not.
TEST(EventTest, PublishingToNewerSubscriptionsSkipsTheEarlierOnes) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    const auto note = [&calls](const char* name) {
        return [&calls, name](int x) { calls.push_back(name + std::to_string(x)); };
    };
    event.Subscribe(note("a"));
    const engine::EventToken seen = event.NewestToken();
    event.PublishToNewerThan(seen, 0);
    const auto b = event.Subscribe(note("b"));
    event.Subscribe(note("c"));
    event.Unsubscribe(b);
    event.Subscribe(note("d"));
    event.PublishToNewerThan(seen, 1);
    event.PublishToNewerThan(event.NewestToken(), 2);
    event.Publish(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"c1", "d1", "a3", "c3", "d3"}));
}

}  // namespace
