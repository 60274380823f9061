#pragma once

#include "core/money.h"
#include "host/services/floor/floor_service.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// How a payment is taken: the whole rest, one person's part of an even split, or one guest's share.
enum class PaymentWay { whole, even, own };

// One guest's share of the bill as the payment dialog offers it.
struct ShareToPay {
    std::int64_t guestNo = 0;
    QString label;
    // What the share still owes, never below 0.
    std::int64_t owes = 0;
};

// What the payment dialog is opened with; amounts in minor units.
struct PaymentInputs {
    // The bill total less what is paid, never below 0.
    std::int64_t remaining = 0;
    std::int64_t total = 0;
    // What the guests paid towards their own shares.
    std::int64_t sharesPaid = 0;
    MoneyFormat money;
    std::optional<std::int64_t> partySize;
    std::vector<ShareToPay> shares;
};

// One line of the entered payment: "cash", "card" or "qr" and the amount as typed.
struct EnteredPart {
    // Stable while the part lives, so its field keeps focus when other parts come and go.
    int key = 0;
    QString method;
    QString text;
};

// The first thing that keeps the payment from being saved.
enum class PaymentProblem { none, chooseGuest, missingAmount, tooMuchByCard };

// The payment to store: the paying guest under "own", and the parts with the change taken off the cash.
struct PaymentResult {
    std::optional<std::int64_t> guestNo;
    std::vector<FloorService::PaymentPart> parts;

    friend bool operator==(const PaymentResult&, const PaymentResult&) = default;
};

inline constexpr std::int64_t kMinPeople = 2;
inline constexpr std::int64_t kMaxPeople = 20;

// The payment dialog's state and arithmetic, free of any screen.
class PaymentDraft {
public:
    explicit PaymentDraft(PaymentInputs inputs);
    // The bill changed while the dialog is open: the way and the people stay, and an amount that
    // still holds what was due becomes what is due now; amounts staff typed stay as typed.
    void follow(PaymentInputs inputs);

    [[nodiscard]] const PaymentInputs& inputs() const { return m_in; }
    [[nodiscard]] const std::vector<PaymentWay>& ways() const { return m_ways; }
    [[nodiscard]] PaymentWay way() const { return m_way; }
    [[nodiscard]] std::int64_t people() const { return m_people; }
    [[nodiscard]] std::optional<std::int64_t> chosenGuest() const { return m_chosen; }
    [[nodiscard]] const std::vector<EnteredPart>& parts() const { return m_parts; }

    [[nodiscard]] std::int64_t evenBase() const;
    // The even part, rounded up.
    [[nodiscard]] std::int64_t evenPart() const;
    // What the last of the people pays once the others paid the even part.
    [[nodiscard]] std::int64_t lastPersonPays() const;
    [[nodiscard]] std::int64_t due() const;
    [[nodiscard]] std::int64_t entered() const;
    [[nodiscard]] std::int64_t cash() const;
    // Change comes only out of cash.
    [[nodiscard]] std::int64_t change() const;
    [[nodiscard]] PaymentProblem problem() const;
    [[nodiscard]] std::int64_t valueOf(const EnteredPart& part) const;

    // Keeps only the first part (and its method) and fills it with the amount, empty below 1.
    void setAmount(std::int64_t amount);
    void choose(std::int64_t guestNo);
    void setPeople(std::int64_t people);
    void setWay(PaymentWay way);
    void addPart();
    void removePart(int key);
    void setMethod(int key, const QString& method);
    void setText(int key, const QString& text);

    [[nodiscard]] PaymentResult payment() const;

private:
    [[nodiscard]] QString amountText(std::int64_t amount) const;
    void offerWays();
    EnteredPart* part(int key);

    PaymentInputs m_in;
    std::vector<PaymentWay> m_ways;
    PaymentWay m_way = PaymentWay::whole;
    std::int64_t m_people = kMinPeople;
    std::optional<std::int64_t> m_chosen;
    std::vector<EnteredPart> m_parts;
    int m_nextKey = 0;
};

} // namespace ostrel
