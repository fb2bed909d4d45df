/*
 * Hands out the seats of a service, keeps the line of customers waiting for one, and tracks each
 * customer's errand there. An errand books the first free seat and remembers its index, which also
 * takes an entry off the line. Without a free seat, the customer can ask for a place in the line
 * instead, and cancelling gives up both seat and place.
 */
#include "game/restaurant/service/customer_service.h"

#include "game/restaurant/service/customer_controller.h"

namespace game {

bool CustomerService::Is_Any_Available_Point() const {
    for (const Customer_ServicePoint& point : servicePoints) {
        if (!point.bookedBy) return true;
    }
    return false;
}

// Finding and booking are one step, so two customers asking in turn cannot get the same seat. The
// pointer leads into servicePoints and is valid only while that list is not resized.
Customer_ServicePoint* CustomerService::Get_Non_Booked_Service_Point(
    CustomerController* newRequester) {
    for (Customer_ServicePoint& point : servicePoints) {
        if (!point.bookedBy) {
            point.bookedBy = newRequester;
            return &point;
        }
    }
    return nullptr;
}

int CustomerService::QueueIndexOf(const CustomerController* customerController) const {
    for (std::size_t i = 0; i < waitingCustomersList.size(); ++i) {
        if (waitingCustomersList[i].Get() == customerController) return static_cast<int>(i);
    }
    return -1;
}

// Joins the line on the first call only; later calls give the current place, which moves up as
// those ahead leave. Index 0 stands on the waiting point and index 2 stands two units behind it.
engine::Vec3 CustomerService::Get_Waiting_Position(CustomerController* customerController) {
    int index = QueueIndexOf(customerController);
    if (index < 0) {
        waitingCustomersList.emplace_back(customerController);
        index = static_cast<int>(waitingCustomersList.size()) - 1;
    }
    return waitingPoint->position() - waitingPoint->forward() * static_cast<float>(index);
}

void CustomerService::I_Am_In_The_Service(CustomerController* customerController) {
    if (QueueIndexOf(customerController) >= 0) waitingCustomersList.pop_front();
}

void CustomerService::I_Am_Canceling_Service(CustomerController* customerController) {
    std::erase_if(waitingCustomersList, [customerController](const auto& waiting) {
        return waiting.Get() == customerController;
    });
    for (Customer_ServicePoint& point : servicePoints) {
        if (point.bookedBy.Get() == customerController) {
            point.bookedBy.Reset();
            // One seat at most is released per call.
            break;
        }
    }
}

bool CustomerService::Is_I_Am_Fisrt_On_Queue(CustomerController* customerController) const {
    return !waitingCustomersList.empty() &&
           waitingCustomersList.front().Get() == customerController;
}

Customer_ServicePoint* Customer_Query::servicePoint() const {
    CustomerService* service = customerService.Get();
    // Checked on each use, because the service may be gone or the errand may have no seat yet.
    if (!service || servicePointIndex < 0 ||
        servicePointIndex >= static_cast<int>(service->servicePoints.size())) {
        return nullptr;
    }
    return &service->servicePoints[static_cast<std::size_t>(servicePointIndex)];
}

Customer_ServicePoint* Customer_Query::Get_Service_Point(CustomerController* customerController) {
    CustomerService* service = customerService.Get();
    if (!service) return nullptr;
    // An errand that already has a seat keeps it, so repeated calls do not book a second one.
    if (servicePointIndex < 0) {
        if (Customer_ServicePoint* seat = service->Get_Non_Booked_Service_Point(customerController))
            servicePointIndex = static_cast<int>(seat - service->servicePoints.data());
    }
    Customer_ServicePoint* seat = servicePoint();
    if (seat) service->I_Am_In_The_Service(customerController);
    return seat;
}

bool Customer_Query::On_Single_Purpose_Done() {
    total_Taken_Quantity += 1;
    // True only on the call that reaches the total: with 3 required, the third call returns true
    // and a fourth would return false.
    return total_Taken_Quantity == total_Required_Quantity;
}

}  // namespace game
