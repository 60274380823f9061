// Sample prices scaled to the restaurant's currency.
#include "host/services/menu/sample_menu.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ostrel {
namespace {

struct Rate {
    const char* code;
    // Tögrög for one unit of the currency.
    double tugrik;
};

constexpr std::array kRates{
    Rate{"USD", 3400}, Rate{"EUR", 3700}, Rate{"GBP", 4300}, Rate{"KRW", 2.5},  Rate{"JPY", 23},   Rate{"CNY", 470},
    Rate{"RUB", 37},   Rate{"KZT", 6.8},  Rate{"UZS", 0.27}, Rate{"TRY", 100},  Rate{"INR", 40},   Rate{"THB", 100},
    Rate{"VND", 0.13}, Rate{"IDR", 0.21}, Rate{"PHP", 60},   Rate{"MYR", 760},  Rate{"SGD", 2600}, Rate{"HKD", 440},
    Rate{"TWD", 105},  Rate{"AUD", 2250}, Rate{"NZD", 2050}, Rate{"CAD", 2500}, Rate{"MXN", 180},  Rate{"BRL", 620},
    Rate{"CHF", 3900}, Rate{"SEK", 330},  Rate{"NOK", 320},  Rate{"DKK", 500},  Rate{"PLN", 870},  Rate{"CZK", 150},
    Rate{"HUF", 9.5},  Rate{"AED", 930},  Rate{"SAR", 910},  Rate{"ZAR", 190},
};

// For a currency the table lacks: about a dollar when it has cents, one to one otherwise.
constexpr double kUnknownRateWithDecimals = 3400;
constexpr double kUnknownRateWithoutDecimals = 1;
constexpr double kStepWithDecimals = 0.5;

struct Step {
    double atLeast;
    double step;
};
// Whole-unit currencies round larger prices to coarser steps, as menus do.
constexpr std::array kWholeSteps{Step{10000, 500}, Step{1000, 100}, Step{100, 10}, Step{0, 1}};

double rateFor(const RestaurantSettings& settings)
{
    for (const Rate& rate : kRates) {
        if (settings.currencyCode == QLatin1String(rate.code))
            return rate.tugrik;
    }
    return settings.currencyDecimals > 0 ? kUnknownRateWithDecimals : kUnknownRateWithoutDecimals;
}

double stepFor(double units, int decimals)
{
    if (decimals > 0)
        return kStepWithDecimals;
    for (const Step& step : kWholeSteps) {
        if (units >= step.atLeast)
            return step.step;
    }
    return kWholeSteps.back().step;
}

} // namespace

std::int64_t samplePrice(std::int64_t tugrik, const RestaurantSettings& settings)
{
    if (settings.currencyCode == QLatin1String("MNT") || tugrik == 0)
        return tugrik;
    const double units = static_cast<double>(tugrik) / rateFor(settings);
    const double step = stepFor(units, settings.currencyDecimals);
    const double rounded = std::max(step, std::round(units / step) * step);
    return std::llround(rounded * std::pow(10.0, settings.currencyDecimals));
}

} // namespace ostrel
