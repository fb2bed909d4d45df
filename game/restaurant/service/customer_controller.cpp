/*
 * Takes one customer through a visit: choose a service, queue or sit, order, eat or pay, then
 * leave. Update drives it each frame through Fetch_Current_Service, then Arrived at the spot, then
 * Seated until the service is done or cancelled; after that paymentDone hands the customer to
 * Leave. currentQuery holds the errand and is reset when it ends, so code that runs after
 * OnCurrentServiceDone or OnCurrentServiceCancel must test it again. Routines and storage
 * callbacks run later than the code that started them, so they check what they need first.
 */
#include "game/restaurant/service/customer_controller.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/framework/pool_manager.h"
#include "game/framework/zorvik_extensions.h"
#include "game/framework/zorvik_tools.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/storage_controller.h"
#include "game/restaurant/service/cash_counter.h"
#include "game/restaurant/service/character_walk.h"
#include "game/restaurant/service/customer_manager.h"

namespace game {

namespace {

// Made once: a name this long would be a new text at every change of activity.
const std::string& RefreshActivity() {
    static const std::string name = "Refresh_Activity";
    return name;
}

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects) {
        if (object) object->SetActive(active);
    }
}

// Removes the first match only; a service that is not in the list changes nothing.
void EraseService(std::vector<engine::Ref<CustomerService>>& list, CustomerService* service) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.Get() == service; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

void CustomerController::Awake() {
    ZorvikBehaviour::Awake();
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    anim = GetComponentInChildren<engine::Animator>(true);
}

void CustomerController::Start() {
    lastPosition = transform().position();
}

void CustomerController::OnEnable() {
    ZorvikBehaviour::OnEnable();
    // Services that open after the lists are copied below reach this customer through the event.
    // The token must go back in OnDisable, because the callback holds a bare pointer to this
    // object.
    serviceActivatedToken_ = CustomerManager::OnCustomerServiceActivated.Subscribe(
        [this](CustomerService* service) { OnCustomerServiceActivated(service); });
    ShowRandomSkin();
    availableServices.clear();
    cashCounters.clear();
    if (CustomerManager* manager = CustomerManager::instance) {
        // The customer strikes services off its own copy, so the manager's list stays as it is.
        availableServices = manager->customerServices;
        cashCounters = manager->cashCounters;
    }
    takenServices.clear();
    gameObject().SetName("Customer_" + std::to_string(engine::Random::Range(0, 10000)));
    serviceStorage = nullptr;
    paymentStorage = nullptr;
    if (currentQuery) {
        currentQuery->customerService.Reset();
        currentQuery.reset();
    }
    decided_To_Leave = false;
    if (canvas) canvas->SetActive(true);
    lastPosition = transform().position();
    Active_HUD(Customer_HUD_Type::NONE);
    moneyToPay = 0;
}

void CustomerController::OnDisable() {
    ZorvikBehaviour::OnDisable();
    CustomerManager::OnCustomerServiceActivated.Unsubscribe(serviceActivatedToken_);
    availableServices.clear();
    cashCounters.clear();
    takenServices.clear();
    ShowRandomSkin();
    currentQuery.reset();
    decided_To_Leave = false;
    // Must be down before the next enable, or Update would send the customer straight to the exit.
    paymentDone = false;
    forceToDrinkGreen = false;
    serviceStorage = nullptr;
    paymentStorage = nullptr;
}

void CustomerController::ShowRandomSkin() {
    if (allSkinsHolder) ZorvikExtensions::KVE_ActiveChild(*allSkinsHolder);
}

void CustomerController::OnCustomerServiceActivated(CustomerService* customerService) {
    if (decided_To_Leave) return;
    // A service that carries a CashCounter is a pay point and is kept apart, so
    // Fetch_Current_Service does not choose it as a table.
    if (customerService->GetComponent<CashCounter>()) {
        cashCounters.emplace_back(customerService);
    } else {
        availableServices.emplace_back(customerService);
    }
}

void CustomerController::Active_HUD(Customer_HUD_Type customer_HUD_Type) {
    // All four panels go off before one comes on, so two never show together. angryUI is not among
    // them; Decide_To_Leave sets it separately.
    for (engine::GameObject* panel : {serviceUIHolder, paymentUIHolder, busyUI, happyUI}) {
        if (panel) panel->SetActive(false);
    }
    engine::GameObject* shown = nullptr;
    switch (customer_HUD_Type) {
        case Customer_HUD_Type::NONE:
            break;
        case Customer_HUD_Type::SERVICE:
            shown = serviceUIHolder;
            break;
        case Customer_HUD_Type::PAYMENT:
            shown = paymentUIHolder;
            break;
        case Customer_HUD_Type::THINKING:
            shown = busyUI;
            break;
        case Customer_HUD_Type::HAPPY:
            shown = happyUI;
            break;
        default:
            engine::Log::Error("Unkonwn Customer HUD Type");
            break;
    }
    if (shown) shown->SetActive(true);
}

void CustomerController::SetThisAnimation(Customer_Activity customer_Activity) {
    if (anim) {
        // The numbers go in before the trigger, so the animator has the new values when it changes
        // activity. Activity is the enum's own number, so renumbering Customer_Activity changes
        // which animation plays.
        anim->SetFloat("DanceID", static_cast<float>(engine::Random::Range(0, 3)));
        anim->SetFloat("SingingID", static_cast<float>(engine::Random::Range(0, 3)));
        anim->SetFloat("Activity", static_cast<float>(customer_Activity));
        anim->SetTrigger(RefreshActivity());
    }
    StartRoutine(ReleaseCustomerFromBusy());
}

engine::Routine CustomerController::ReleaseCustomerFromBusy() {
    co_await engine::NextFrame{};
    // With the last position brought up to date, FaceMovement sees no old step that would turn the
    // model away from the seat.
    lastPosition = transform().position();
    FaceSeat();
}

void CustomerController::FaceSeat() {
    // Does nothing without a seat, so a customer in the queue keeps the direction it walked in.
    if (!vfx || !currentQuery || !currentQuery->servicePoint()) return;
    vfx->SetEulerAngles(currentQuery->servicePoint()->outputController->transform().eulerAngles());
}

void CustomerController::Set_This_Query_In_Mind(CustomerService* customerService,
                                                int total_Required_Quantity) {
    currentQuery = Customer_Query{customerService, -1, 0, total_Required_Quantity};
    // Asks for a seat straight away; Update asks again each frame, so a customer in the queue can
    // still get one.
    currentQuery->Get_Service_Point(this);
    currentQueueWaitingTime = maximumQueueWaitingTime;
    if (queryImage) queryImage->SetSprite(customerService->serviceIcon);
}

void CustomerController::Fetch_Current_Service() {
    if (currentQuery) {
        if (queryText) {
            queryText->SetText(std::to_string(currentQuery->total_Taken_Quantity) + "/" +
                               std::to_string(currentQuery->total_Required_Quantity));
        }
        // An unfinished errand ends the method here. Only a customer without one goes on to choose
        // a service or leave.
        if (currentQuery->total_Taken_Quantity < currentQuery->total_Required_Quantity) return;
    }
    SetThisAnimation(Customer_Activity::STANDING_IDLE);
    // References to services that are gone must drop out first, because the code below
    // dereferences the entries, including the front one.
    std::erase_if(availableServices, [](const auto& s) { return !s; });
    // One finished service is enough: once takenServices has an entry, the customer leaves even if
    // other services are open.
    if (!availableServices.empty() && takenServices.empty()) {
        CustomerService* free = nullptr;
        for (const auto& service : availableServices) {
            if (service->Is_Any_Available_Point()) {
                free = service.Get();
                break;
            }
        }
        // With every seat taken the customer lines up at the first table and leaves when no
        // seat frees up in time, instead of making an errand without a service.
        Set_This_Query_In_Mind(free ? free : availableServices.front().Get(), 1);
        return;
    }
    Decide_To_Leave();
}

void CustomerController::Decide_To_Leave() {
    // From the next frame on, Update goes straight to Leave, so this decision and its event are
    // not repeated.
    paymentDone = true;
    // Served means at least one service was finished. A customer who gave up in the queue or at
    // the table leaves with angryUI instead of the happy panel.
    const bool served = !takenServices.empty();
    Active_HUD(served ? Customer_HUD_Type::HAPPY : Customer_HUD_Type::NONE);
    if (angryUI) angryUI->SetActive(!served);
    if (CustomerManager* manager = CustomerManager::instance) {
        manager->Deactivate_A_Customer(this);
        CustomerManager::OnCustomerLeave.Publish(this, served);
    }
}

void CustomerController::Update() {
    if (!navMeshAgent) return;
    if (anim) anim->SetFloat("Velocity", glm::length(navMeshAgent->velocity()));
    // lastPosition is written in LateUpdate, so this step is the move made since the previous
    // frame's late update.
    if (vfx) FaceMovement(*vfx, transform().position(), lastPosition);
    if (paymentDone) {
        Leave();
        return;
    }
    Fetch_Current_Service();
    if (!currentQuery) return;
    CustomerService* service = currentQuery->customerService.Get();
    if (!service) {
        // The service went away during the errand. Dropping the query lets Fetch_Current_Service
        // choose again in the next frame.
        currentQuery.reset();
        return;
    }
    Customer_ServicePoint* seat = currentQuery->Get_Service_Point(this);
    if (!seat) {
        // The queue's patience runs down only in frames without a seat, and is filled up again
        // only by a new query.
        currentQueueWaitingTime -= engine::Time::DeltaTime();
        if (currentQueueWaitingTime <= 0.0f) {
            OnCurrentServiceCancel();
            return;
        }
    }
    const engine::Vec3 target =
        seat ? seat->outputController->transform().position() : service->Get_Waiting_Position(this);
    WalkTo(*navMeshAgent, target);
    if (!IsPathReady(*navMeshAgent)) return;
    // Once in service the arrival is no longer tested, so a customer pushed off its seat goes on
    // being served.
    if (in_Service || arrival_.Check(*navMeshAgent)) {
        if (in_Service && seat) {
            Seated(*seat);
        } else {
            Arrived(seat);
        }
    }
    // Frames that return earlier, such as those spent waiting for a path, do not shorten the gap.
    if (inputDistribusionTimeGap > 0.0f) inputDistribusionTimeGap -= engine::Time::DeltaTime();
}

void CustomerController::Leave() {
    engine::GameObject* exit =
        CustomerManager::instance ? CustomerManager::instance->exitPoint.Get() : nullptr;
    // Without an exit point the customer stays where it is and is not handed to the pool.
    if (!exit) return;
    WalkTo(*navMeshAgent, exit->transform().position());
    // The path is tested first, so a distance measured before the way to the exit is ready does
    // not count as arriving.
    if (IsPathReady(*navMeshAgent) && arrival_.Check(*navMeshAgent)) {
        StopWalking(*navMeshAgent);
        ZorvikTools::Instance()->poolManager->Destroy(&gameObject(), 0.0f);
    }
}

void CustomerController::Arrived(Customer_ServicePoint* seat) {
    StopWalking(*navMeshAgent);
    // At a queue place without a seat the customer just stands in line.
    if (!seat) return;
    serviceStorage = nullptr;
    paymentStorage = nullptr;
    // The layer of the seat's output controller decides the role: on the input sensor layer its
    // storage takes notes, otherwise it is the plate the customer eats from. Only one of the two
    // storages is set, and Seated branches on that.
    if (seat->outputController->gameObject().layer() == ConstantManager::LAYER_INPUT_SENSOR) {
        paymentStorage = seat->outputController->storage;
        currentPaymentCounter = currentQuery->customerService->GetComponent<CashCounter>();
    } else {
        seat->outputController->storage->Reset_Storage();
        serviceStorage = seat->outputController->storage;
    }
    // Set before the order routine starts, so Update calls Seated from now on and the customer
    // does not order twice.
    in_Service = true;
    SetThisAnimation(currentQuery->customerService->service_Idle_Animation);
    StartRoutine(Choose_A_Menu_Item_Then_Order());
}

// Runs each frame at the seat: first the eating timer or the waiting clock, then at most one dish
// taken or one note paid. Either clock can end the service, which resets currentQuery.
void CustomerController::Seated(Customer_ServicePoint& seat) {
    CustomerService& service = *currentQuery->customerService;
    const float dt = engine::Time::DeltaTime();
    if (customer_Is_Busy_In_Service_Taking) {
        currentServiceTakingTime -= dt;
        if (currentServiceTakingTime <= 0.0f) On_Single_Purpose_Done();
        // The last serving finishes the service and resets the query, which the code below
        // dereferences.
        if (!currentQuery) return;
    } else {
        FaceSeat();
        if (service.serviceType != ServiceType::PAYMENT) {
            if (!isWaiting) {
                // Marks the clock as started, so it is filled once per wait. Taking a dish clears
                // the flag, and the next serving gets a full wait.
                isWaiting = true;
                currentWaitingTime = maximumWaitingTimeForService;
            }
            currentWaitingTime -= dt;
            if (currentWaitingTime <= 0.0f) {
                Storage* plate = seat.outputController->storage;
                // A dish on its way or lying on the plate buys more time.
                if (!plate->IS_BUSY() && plate->IS_EMPTY()) {
                    OnCurrentServiceCancel();
                    return;
                }
                currentWaitingTime = maximumWaitingTimeForService;
            }
            ShowWaitingProgress();
        }
    }
    // The gap spaces out both dishes and notes; neither moves until it has run down.
    if (storage->IS_FULL() || inputDistribusionTimeGap > 0.0f) return;
    Customer_Query& query = *currentQuery;
    const bool needsMore = query.total_Taken_Quantity < query.total_Required_Quantity;
    if (serviceStorage) {
        if (!needsMore || serviceStorage->IS_EMPTY() || serviceStorage->IS_BUSY() ||
            customer_Is_Busy_In_Service_Taking) {
            return;
        }
        engine::GameObject* dish = serviceStorage->resources.back().Get();
        // Tested before any state changes, so a dish the customer cannot store stays on the plate.
        if (!dish || !storage->Can_I_Store_This(dish)) return;
        customer_Is_Busy_In_Service_Taking = true;
        isWaiting = false;
        // Eating is timed from the moment the dish leaves the plate, not from the callback below.
        currentServiceTakingTime = timeForTakingService;
        inputDistribusionTimeGap = service.serviceTimeGap;
        serviceStorage->Release_A_Stack_Top_Resource();
        // The callback may run after the customer, its query or its seat is gone, so it holds a
        // reference it can test rather than a bare pointer.
        engine::Ref<CustomerController> self(this);
        storage->Store_This_Resource(&dish->transform(), [self] {
            CustomerController* customer = self.Get();
            if (!customer || !customer->currentQuery || !customer->currentQuery->servicePoint())
                return;
            Customer_ServicePoint& at = *customer->currentQuery->servicePoint();
            customer->SetThisAnimation(
                customer->currentQuery->customerService->service_Activity_Animation);
            customer->Active_HUD(Customer_HUD_Type::NONE);
            // Swaps the seat's objects for the meal; On_Single_Purpose_Done swaps them back.
            SetAllActive(at.activeOffs, false);
            SetAllActive(at.activeOns, true);
        });
        CustomerManager::OnDishServed.Publish(this);
    } else if (paymentStorage) {
        engine::Log::Error("Doing Payment");
        if (!needsMore || paymentStorage->IS_FULL() || !currentPaymentCounter ||
            !currentPaymentCounter->counterManager) {
            return;
        }
        inputDistribusionTimeGap = service.serviceTimeGap;
        engine::GameObject* note = ZorvikTools::Instance()->poolManager->Instantiate(
            *dollarPrefab, transform().position(), engine::Quat{1.0f, 0.0f, 0.0f, 0.0f}, nullptr);
        engine::Ref<CustomerController> self(this);
        // Copied now, because On_Single_Purpose_Done below may reset the query before the callback
        // runs.
        const Customer_Activity activity = service.service_Activity_Animation;
        paymentStorage->Store_This_Resource(&note->transform(), [self, activity] {
            if (CustomerController* customer = self.Get()) customer->SetThisAnimation(activity);
        });
        // A note counts as soon as it is sent, with no busy time as for a dish.
        On_Single_Purpose_Done();
    }
}

void CustomerController::ShowWaitingProgress() {
    // The maximum is the divisor below, so 0 must not get through. With a maximum of 40, 30
    // seconds left fill 0.75 of the image.
    if (!waitingProgressImage || maximumWaitingTimeForService <= 0.0f) return;
    waitingProgressImage->SetFillAmount(currentWaitingTime / maximumWaitingTimeForService);
}

engine::Routine CustomerController::Choose_A_Menu_Item_Then_Order() {
    co_await engine::NextFrame{};
    Active_HUD(Customer_HUD_Type::THINKING);
    co_await engine::Seconds{thinkingTimeForOrder};
    // The customer may have cancelled or lost its seat while thinking, so both are tested again
    // before ordering.
    if (!currentQuery || !currentQuery->servicePoint()) co_return;
    current_Consumming_Recipe =
        CustomerManager::instance ? CustomerManager::instance->Get_A_Rendom_Recipe() : nullptr;
    if (!current_Consumming_Recipe) {
        OnCurrentServiceCancel();
        co_return;
    }
    Customer_ServicePoint& seat = *currentQuery->servicePoint();
    // The seat's input storage and the customer's own storage are set to the same kind, so the
    // dish that is delivered is also one the customer can take.
    seat.inputController->storage->Set_Storage_Type(current_Consumming_Recipe->cookdedOutputType,
                                                    true);
    // The drop zone appears only once its storage is set to the ordered kind.
    seat.inputController->gameObject().SetActive(true);
    storage->Set_Storage_Type(current_Consumming_Recipe->cookdedOutputType, true);
    if (queryImage) queryImage->SetSprite(current_Consumming_Recipe->colorSushi);
    Active_HUD(Customer_HUD_Type::SERVICE);
}

void CustomerController::On_Single_Purpose_Done() {
    // Goes up by one per serving. The dish's price is paid separately in OnCurrentServiceDone.
    moneyToPay += 1;
    Customer_ServicePoint* seat = currentQuery->servicePoint();
    if (seat) {
        SetAllActive(seat->activeOffs, true);
        SetAllActive(seat->activeOns, false);
    }
    // With one required, the first serving makes 1 of 1 and ends the service; with two, the
    // customer goes back to the idle animation and waits for the next.
    currentQuery->total_Taken_Quantity += 1;
    if (currentQuery->total_Taken_Quantity == currentQuery->total_Required_Quantity) {
        OnCurrentServiceDone();
    } else {
        SetThisAnimation(currentQuery->customerService->service_Idle_Animation);
    }
    customer_Is_Busy_In_Service_Taking = false;
    // After the last serving serviceStorage is already null, so the service panel does not come
    // back for a customer who is done.
    if (serviceStorage && !serviceStorage->IS_EMPTY()) Active_HUD(Customer_HUD_Type::SERVICE);
}

// The recipe's selling price times the level of its fish: 150 at level 3 pays 450. Without a
// recipe the price is 0, and nothing is added.
std::int64_t CustomerController::PriceOfCurrentDish() const {
    if (!current_Consumming_Recipe) return 0;
    // A kind missing from the caught list (never upgraded) pays at level 1.
    int level = 1;
    if (gameplayData) {
        if (const FishData* fish = gameplayData->underwaterPlayerData.Is_This_Fish_Caught_Already(
                current_Consumming_Recipe->ingredient.fishType)) {
            level = fish->currentLvl;
        }
    }
    // Two ints multiply without overflow in 64 bits.
    return static_cast<std::int64_t>(current_Consumming_Recipe->sellingPrice) * level;
}

void CustomerController::OnCurrentServiceDone() {
    CustomerService* service = currentQuery->customerService.Get();
    if (GameManager* manager = gm.Get()) {
        manager->TakenCustomerService(this, service);
        if (current_Consumming_Recipe) {
            manager->Consummed_Recipe(*current_Consumming_Recipe);
            const std::int64_t price = PriceOfCurrentDish();
            // Only a price above 0 may reach the cast below; a negative one would turn into a huge
            // unsigned amount.
            if (CurrencySystem* money = manager->dollarCurrency.Get(); money && price > 0) {
                money->AddCurrency(static_cast<std::uint64_t>(price), 2.0f);
                money->ZoomInOut_Effect();
            }
        }
    }
    EraseService(availableServices, service);
    // This entry makes Fetch_Current_Service end the visit and Decide_To_Leave count the customer
    // as served.
    takenServices.emplace_back(service);
    // The seat is reached through the query, so its booking must be released before the query is
    // reset.
    if (currentQuery->servicePoint()) currentQuery->servicePoint()->bookedBy.Reset();
    storage->TOTAL_TAKEN(0);
    currentQuery.reset();
    in_Service = false;
    serviceStorage = nullptr;
    paymentStorage = nullptr;
}

void CustomerController::OnCurrentServiceCancel() {
    CustomerService* service = currentQuery->customerService.Get();
    if (Customer_ServicePoint* seat = currentQuery->servicePoint()) {
        // Clears up the seat before the service is told, while the query still leads to it. Hiding
        // the drop zone ends the open order.
        seat->outputController->storage->Reset_Storage();
        seat->inputController->gameObject().SetActive(false);
    }
    if (service) service->I_Am_Canceling_Service(this);
    EraseService(availableServices, service);
    storage->TOTAL_TAKEN(0);
    currentQuery.reset();
    in_Service = false;
    isWaiting = false;
    serviceStorage = nullptr;
    paymentStorage = nullptr;
    // With no services left, the next Fetch_Current_Service sends the customer away, unless a new
    // one is activated first.
    availableServices.clear();
}

void CustomerController::LateUpdate() {
    lastPosition = transform().position();
}

void CustomerEmojiController::OnEnable() {
    ZorvikBehaviour::OnEnable();
    // Applies the helper that ShowRandomSkin uses to this object's own children, again at each
    // enable.
    ZorvikExtensions::KVE_ActiveChild(transform());
}

}  // namespace game
