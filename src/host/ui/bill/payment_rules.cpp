// The payment dialog's arithmetic: ways, dues, change and the parts to store.
#include "host/ui/bill/payment_rules.h"

#include <algorithm>

namespace ostrel {

namespace {

// Works out what a payment owes, what has been entered and what to store. The chosen way decides
// due(), which fills the first part's text; entered(), cash() and change() parse the texts afresh
// on each call, so the text is the only record of an amount. problem() names what blocks saving,
// and payment() turns the parts into amounts to store.
const QString kCash = QStringLiteral("cash");
const QString kCard = QStringLiteral("card");

} // namespace

PaymentDraft::PaymentDraft(PaymentInputs inputs)
    : m_in(std::move(inputs))
{
    offerWays();
    m_people = std::clamp(m_in.partySize.value_or(kMinPeople), kMinPeople, kMaxPeople);
    m_parts.push_back({m_nextKey++, kCash, m_in.money.plain(m_in.remaining)});
}

void PaymentDraft::offerWays()
{
    m_ways = {PaymentWay::whole, PaymentWay::even};
    // One guest's share alone is no split, so "own" needs at least two shares with a guest number
    // above 0.
    if (std::ranges::count_if(m_in.shares, [](const ShareToPay& s) { return s.guestNo > 0; }) > 1)
        m_ways.push_back(PaymentWay::own);
}

void PaymentDraft::follow(PaymentInputs inputs)
{
    // Must be worked out before m_in is replaced, because due() reads the old inputs here.
    const bool dueShown = m_parts.size() == 1 && m_parts.front().text == amountText(due());
    m_in = std::move(inputs);
    offerWays();
    // New shares can take "own" off the list; the draft then falls back to the whole rest, and the
    // chosen guest goes with it.
    if (std::ranges::find(m_ways, m_way) == m_ways.end()) {
        m_way = PaymentWay::whole;
        m_chosen.reset();
    }
    if (dueShown)
        setAmount(due());
}

std::int64_t PaymentDraft::evenBase() const
{
    // Only payments towards own shares lower the base. Other payments leave it alone, so the even
    // part does not shrink as people pay.
    return std::max<std::int64_t>(m_in.total - m_in.sharesPaid, 0);
}

std::int64_t PaymentDraft::evenPart() const
{
    const std::int64_t base = evenBase();
    // A base of 100 for 3 people gives 33 with 1 left over, so the part is 34.
    return base / m_people + (base % m_people != 0 ? 1 : 0);
}

std::int64_t PaymentDraft::lastPersonPays() const
{
    // For 100 among 3 this is 100 - 34 * 2 = 32.
    return evenBase() - evenPart() * (m_people - 1);
}

std::int64_t PaymentDraft::due() const
{
    switch (m_way) {
    case PaymentWay::whole:
        return m_in.remaining;
    case PaymentWay::even:
        // The cap gives the last person the smaller rest: after two parts of 34 out of 100, 32
        // remains and 32 is due.
        return std::min(evenPart(), m_in.remaining);
    case PaymentWay::own:
        break;
    }
    const auto share = std::ranges::find_if(m_in.shares, [&](const ShareToPay& s) { return s.guestNo == m_chosen; });
    // With no guest chosen, or the chosen share gone from the inputs, nothing is due.
    return m_chosen && share != m_in.shares.end() ? std::min(share->owes, m_in.remaining) : 0;
}

std::int64_t PaymentDraft::valueOf(const EnteredPart& part) const
{
    // Text that does not parse counts as 0, which problem() reports as a missing amount.
    return m_in.money.parse(part.text).value_or(0);
}

std::int64_t PaymentDraft::entered() const
{
    std::int64_t sum = 0;
    for (const EnteredPart& p : m_parts)
        sum = saturatingAdd(sum, valueOf(p));
    return sum;
}

std::int64_t PaymentDraft::cash() const
{
    std::int64_t sum = 0;
    for (const EnteredPart& p : m_parts)
        sum = p.method == kCash ? saturatingAdd(sum, valueOf(p)) : sum;
    return sum;
}

std::int64_t PaymentDraft::change() const
{
    // With 100 due, 90 by card and 20 in cash, 110 is entered and the change is 10. The cash
    // limits it, so an excess paid by card alone gives no change.
    return std::max<std::int64_t>(std::min(cash(), entered() - due()), 0);
}

PaymentProblem PaymentDraft::problem() const
{
    if (m_way == PaymentWay::own && !m_chosen)
        return PaymentProblem::chooseGuest;
    if (std::ranges::any_of(m_parts, [&](const EnteredPart& p) { return valueOf(p) < 1; }))
        return PaymentProblem::missingAmount;
    // Compared with the whole rest, not with due(): one guest may pay more than their part by
    // card, as long as the bill can take it.
    if (entered() - cash() > m_in.remaining)
        return PaymentProblem::tooMuchByCard;
    return PaymentProblem::none;
}

QString PaymentDraft::amountText(std::int64_t amount) const
{
    return amount < 1 ? QString() : m_in.money.plain(amount);
}

EnteredPart* PaymentDraft::part(int key)
{
    const auto found = std::ranges::find(m_parts, key, &EnteredPart::key);
    return found == m_parts.end() ? nullptr : &*found;
}

void PaymentDraft::setAmount(std::int64_t amount)
{
    // Relies on m_parts never being empty, which the constructor and removePart() keep.
    m_parts.resize(1);
    m_parts.front().text = amountText(amount);
}

void PaymentDraft::choose(std::int64_t guestNo)
{
    m_chosen = guestNo;
    setAmount(due());
}

void PaymentDraft::setPeople(std::int64_t people)
{
    m_people = std::clamp(people, kMinPeople, kMaxPeople);
    setAmount(due());
}

void PaymentDraft::setWay(PaymentWay way)
{
    if (way == m_way || std::ranges::find(m_ways, way) == m_ways.end())
        return;
    m_way = way;
    m_chosen.reset();
    setAmount(due());
}

void PaymentDraft::addPart()
{
    const QString method = m_parts.back().method == kCash ? kCard : kCash;
    // When the parts already cover what is due, the difference is below 1 and the new part starts
    // empty.
    m_parts.push_back({m_nextKey++, method, amountText(due() - entered())});
}

void PaymentDraft::removePart(int key)
{
    if (m_parts.size() > 1)
        std::erase_if(m_parts, [&](const EnteredPart& p) { return p.key == key; });
}

void PaymentDraft::setMethod(int key, const QString& method)
{
    if (EnteredPart* p = part(key))
        p->method = method;
}

void PaymentDraft::setText(int key, const QString& text)
{
    if (EnteredPart* p = part(key))
        p->text = text;
}

PaymentResult PaymentDraft::payment() const
{
    PaymentResult result;
    if (m_way == PaymentWay::own)
        result.guestNo = m_chosen;
    std::int64_t change = this->change();
    // Change comes off the last cash part first: with 100 due and cash parts of 60 and 70, the
    // change of 30 leaves 60 and 40. Inserting at the front restores the entered order.
    for (auto p = m_parts.rbegin(); p != m_parts.rend(); ++p) {
        std::int64_t value = valueOf(*p);
        if (p->method == kCash && change > 0) {
            const std::int64_t taken = std::min(change, value);
            value -= taken;
            change -= taken;
        }
        // A cash part wholly given back as change is not stored.
        if (value > 0)
            result.parts.insert(result.parts.begin(), {value, p->method});
    }
    return result;
}

} // namespace ostrel
