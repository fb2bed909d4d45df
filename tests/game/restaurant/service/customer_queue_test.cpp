// The seats and the queue of a table, and a customer's errand at it.
#include <gtest/gtest.h>

#include "game/restaurant/service/customer_controller.h"
#include "game/restaurant/service/customer_service.h"
#include "tests/support/headless_fixture.h"

namespace {

using game::CustomerController;
using game::CustomerService;

// Exercises a table's two seats, its waiting queue and the errand that ties a customer to them, by
// direct calls and without any play. Asking for a waiting position puts a customer in the queue,
// and asking for a free point books a seat. An errand does the booking through its table and
// shortens the queue as it goes. Table and customers are inactive objects, so what changes is
// their data alone, and each test sees just the effects of its own calls.
class CustomerQueueTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::GameObject* table = engine::GameObject::Create("Table");
        table->SetActive(false);  // only its data is exercised here
        service = table->AddComponent<CustomerService>();
        service->servicePoints.resize(2);
        head = engine::GameObject::Create("Head");
        service->waitingPoint = &head->transform();
    }
    // A customer that is only a name in lists: it never wakes.
    CustomerController* Customer() {
        engine::GameObject* go = engine::GameObject::Create("Customer");
        // Switched off before the component is added, so that adding it cannot wake it.
        go->SetActive(false);
        return go->AddComponent<CustomerController>();
    }

    CustomerService* service = nullptr;
    engine::GameObject* head = nullptr;
};

TEST_F(CustomerQueueTest, TheQueueStandsInALineOneUnitApartBehindTheWaitingPoint) {
    head->transform().SetPosition(engine::Vec3{2.0f, 0.0f, 3.0f});
    head->transform().SetEulerAngles(engine::Vec3{0.0f, 90.0f, 0.0f});  // forward is +x
    CustomerController* a = Customer();
    CustomerController* b = Customer();
    CustomerController* c = Customer();
    service->Get_Waiting_Position(a);
    service->Get_Waiting_Position(b);
    const engine::Vec3 third = service->Get_Waiting_Position(c);
    // The third in line has two ahead of it, so it stands two units behind the head against its
    // forward: x = 2 - 2 = 0, while z stays 3.
    EXPECT_NEAR(third.x, 0.0f, 1e-4f);
    EXPECT_NEAR(third.z, 3.0f, 1e-4f);
    // Asking again keeps the place: nobody is queued twice.
    const engine::Vec3 first = service->Get_Waiting_Position(a);
    EXPECT_NEAR(first.x, 2.0f, 1e-4f);
    EXPECT_EQ(service->waitingCustomersList.size(), 3u);
    EXPECT_TRUE(service->Is_I_Am_Fisrt_On_Queue(a));
}

TEST_F(CustomerQueueTest, SeatsAreBookedInListOrderAndACancelFreesTheCustomersSeat) {
    CustomerController* a = Customer();
    CustomerController* b = Customer();
    CustomerController* c = Customer();
    EXPECT_EQ(service->Get_Non_Booked_Service_Point(a), &service->servicePoints[0]);
    EXPECT_EQ(service->Get_Non_Booked_Service_Point(b), &service->servicePoints[1]);
    // With both seats booked the answer is null, and c holds no seat from here on.
    EXPECT_EQ(service->Get_Non_Booked_Service_Point(c), nullptr);
    EXPECT_FALSE(service->Is_Any_Available_Point());

    // The queue is c, a, b, with the one who cancels in the middle, so the checks below also show
    // that the others keep their order.
    service->Get_Waiting_Position(c);
    service->Get_Waiting_Position(a);
    service->Get_Waiting_Position(b);
    service->I_Am_Canceling_Service(a);
    EXPECT_FALSE(service->servicePoints[0].bookedBy);
    // Only the seat booked by a is cleared; the seat of b must survive the cancel.
    EXPECT_EQ(service->servicePoints[1].bookedBy.Get(), b);
    ASSERT_EQ(service->waitingCustomersList.size(), 2u);
    EXPECT_EQ(service->waitingCustomersList[0].Get(), c);
    EXPECT_EQ(service->waitingCustomersList[1].Get(), b);
}

TEST_F(CustomerQueueTest, AnErrandWithASeatDrainsTheQueueHeadWhileItsHolderIsStillListed) {
    CustomerController* waiting = Customer();
    CustomerController* holder = Customer();
    service->Get_Waiting_Position(waiting);
    service->Get_Waiting_Position(holder);
    // The errand starts with its table, no seat yet (-1), nothing taken and one taking to make.
    game::Customer_Query query{service, -1, 0, 1};
    // The queue is waiting, holder. The booking drops its head, not the one who asked, so the
    // holder stays listed until the next call.
    EXPECT_EQ(query.Get_Service_Point(holder), &service->servicePoints[0]);
    ASSERT_EQ(service->waitingCustomersList.size(), 1u);
    EXPECT_EQ(service->waitingCustomersList.front().Get(), holder);
    query.Get_Service_Point(holder);
    EXPECT_TRUE(service->waitingCustomersList.empty());
    // A customer outside the queue takes nobody's place.
    service->Get_Waiting_Position(waiting);
    game::Customer_Query other{service, -1, 0, 1};
    EXPECT_EQ(other.Get_Service_Point(Customer()), &service->servicePoints[1]);
    EXPECT_EQ(service->waitingCustomersList.size(), 1u);
    // Both seats are booked by now, yet the call succeeds: an errand that has a seat gives the
    // same one again, whoever asks.
    EXPECT_EQ(other.Get_Service_Point(Customer()), &service->servicePoints[1]);
}

TEST_F(CustomerQueueTest, AnErrandCountsItsTakings) {
    game::Customer_Query query{service, -1, 0, 2};
    // The errand wants two takings, so the first leaves it open and the second finishes it; the
    // return value agrees with Service_Is_Done.
    EXPECT_FALSE(query.On_Single_Purpose_Done());
    EXPECT_FALSE(query.Service_Is_Done());
    EXPECT_TRUE(query.On_Single_Purpose_Done());
    EXPECT_TRUE(query.Service_Is_Done());
}

// The errand names its seat by place, so the seat is found again after the table's seats move
// in memory, and is gone with the table.
TEST_F(CustomerQueueTest, AnErrandsSeatFollowsItsTableAndGoesWithIt) {
    CustomerController* holder = Customer();
    game::Customer_Query query{service, -1, 0, 1};
    // Another customer books the first seat and the errand is then replaced by a new one. That
    // booking stays, so the holder gets the second seat, at a place other than zero.
    query.Get_Service_Point(Customer());
    query = game::Customer_Query{service, -1, 0, 1};
    ASSERT_EQ(query.Get_Service_Point(holder), &service->servicePoints[1]);
    // Reserving beyond the capacity makes the vector allocate anew, so an address kept from before
    // would dangle; the place in the list still finds the seat.
    service->servicePoints.reserve(service->servicePoints.capacity() + 8);  // moves the seats
    EXPECT_EQ(query.servicePoint(), &service->servicePoints[1]);
    EXPECT_EQ(query.servicePoint()->bookedBy.Get(), holder);

    // Once the table is destroyed the errand gives null, both for the seat it had and when asked
    // for one.
    engine::DestroyImmediate(&service->gameObject());
    EXPECT_EQ(query.servicePoint(), nullptr);
    EXPECT_EQ(query.Get_Service_Point(holder), nullptr);
}

}  // namespace
