#pragma once

#include "core/i18n.h"
#include "core/protocol.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace ostrel {

// One named value of a refusal's wording: a count, a text, or a name in each language, of which
// each reader takes its own.
using RefusalValue = std::variant<std::int64_t, QString, LText>;
using RefusalArgs = std::vector<std::pair<QString, RefusalValue>>;

// How a refusal reads: an English sentence with "{name}" placeholders, and their values. Staff
// screens name dishes in the menu's main language, so a refusal that names one says which that is.
struct Wording {
    QString text;
    RefusalArgs args;
    QString menuLanguage;
};

// A refusal of a request that staff may make too, as when they order for a table. Phones and
// other peers read its code and message; staff screens look the wording up in the staff language
// and fill it there.
class WordedRefusal : public ProtocolException {
public:
    // The message is the wording filled in English.
    WordedRefusal(QString code, Wording wording, std::optional<Json> details = std::nullopt);
    // For a message that peers know in another form than the staff's wording.
    WordedRefusal(QString code, Wording wording, QString message, std::optional<Json> details = std::nullopt);

    [[nodiscard]] const Wording& wording() const { return m_wording; }

private:
    Wording m_wording;
};

// Throw the WordedRefusal.
[[noreturn]] void refuse(const char* code, Wording wording, std::optional<Json> details = std::nullopt);
[[noreturn]] void refuse(const char* code, Wording wording, QString message, std::optional<Json> details = std::nullopt);

} // namespace ostrel
