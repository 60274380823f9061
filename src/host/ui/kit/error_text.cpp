// Errors turned into the texts staff see, and their one entry in the error log.
#include "host/ui/kit/error_text.h"

#include "core/async/error_hook.h"
#include "core/connection_errors.h"
#include "core/protocol.h"
#include "core/refused_action.h"
#include "core/worded_refusal.h"
#include "host/db/database.h"
#include "host/services/staff/error_log.h"
#include "host/texts/host_texts.h"
#include "host/texts/staff_languages.h"
#include "platform/free_space.h"

#include <QDir>

#include <cerrno>
#include <deque>
#include <filesystem>
#include <system_error>

namespace ostrel {

namespace {

// Sorts an exception into a staff text and a flag that says whether it belongs in the error log.
// errorText and logUnshownError both go through classify, which rethrows the error to find its
// type, and hand flagged errors to reportOnce. That keeps a short shared list of errors already
// written, so an error that passes through both is logged once while it is still on the list. The
// exception_ptr given must not be null, since rethrowing a null one is undefined.
const QString kGeneralFileText = QStringLiteral("The file could not be read or written. Try again.");

// Exceptions already logged, newest last. An exception_ptr keeps its error alive, so the list
// is short: an error is shown again only soon after it was first shown.
constexpr std::size_t kRememberedErrors = 32;

std::deque<std::exception_ptr>& reportedErrors()
{
    static std::deque<std::exception_ptr> reported;
    return reported;
}

void reportOnce(const std::exception_ptr& error)
{
    auto& reported = reportedErrors();
    // Equal pointers mean the same exception object, not the same message, so two separate
    // failures with one text are both logged.
    if (std::find(reported.begin(), reported.end(), error) != reported.end())
        return;
    reported.push_back(error);
    // The 33rd error pushes out the oldest, which would be logged again if it were shown after
    // that.
    if (reported.size() > kRememberedErrors)
        reported.pop_front();
    ErrorLog::report(errorMessage(error));
}

struct Classified {
    QString text;
    bool logged;
};

QString fileText(const std::error_code& code)
{
    // A number of another category, such as iostream's, gets the general text, because it could
    // equal an errno value by chance.
    return code.category() == std::generic_category() || code.category() == std::system_category()
               ? fileErrorText(code.value())
               : hs(kGeneralFileText);
}

// A refusal's values as staff screens show them: a dish by its name in the menu's main language,
// as the lists name it.
TextArgs staffArgs(const Wording& wording)
{
    const QString& language = wording.menuLanguage.isEmpty() ? currentStaffLanguage() : wording.menuLanguage;
    TextArgs shown;
    for (const auto& [name, value] : wording.args) {
        // The last branch takes whatever is left to be a QString. A further type in the variant
        // needs its own branch here, or std::get throws std::bad_variant_access while the refusal
        // is being worded.
        if (const auto* text = std::get_if<LText>(&value))
            shown.emplace_back(name, text->of(language));
        else if (const auto* number = std::get_if<std::int64_t>(&value))
            shown.emplace_back(name, *number);
        else
            shown.emplace_back(name, std::get<QString>(value));
    }
    return shown;
}

Classified classify(const std::exception_ptr& error)
{
    // Handlers are tried from the top and the first match wins, so a type must stand above its
    // bases: filesystem_error derives from system_error and would not reach its own handler from
    // below it.
    try {
        std::rethrow_exception(error);
    } catch (const DiskFullError& full) {
        return {hs(QStringLiteral("The disk is full, so this was not saved. The data folder {folder} has {free} free. Free "
                                  "some space and try again."),
                   diskRoomArgs(full.folder())),
                true};
    } catch (const WordedRefusal& refusal) {
        return {hs(refusal.wording().text, staffArgs(refusal.wording())), false};
    } catch (const ProtocolException& refusal) {
        return {hs(refusal.message()), false};
    } catch (const FileTooLarge& refusal) {
        const QLocale locale = staffLocale(currentStaffLanguage());
        // Counts in units of 1024 with one decimal: 5242880 bytes become "5.0 MB" in an English
        // locale.
        const auto shown = [&](std::int64_t bytes) { return locale.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat); };
        return {hs(QString::fromUtf8(refusal.what()), {{"size", shown(refusal.size())}, {"max", shown(refusal.limit())}}), false};
    } catch (const RefusedAction& refusal) {
        return {hs(QString::fromUtf8(refusal.what())), false};
    } catch (const std::invalid_argument& invalid) {
        // The exception's own message goes to staff through hs and is not logged, so code throwing
        // this type has to word it for them.
        return {hs(QString::fromUtf8(invalid.what())), false};
    } catch (const std::out_of_range& range) {
        return {hs(QString::fromUtf8(range.what())), false};
    } catch (const NetworkError&) {
        return {hs(QStringLiteral("Could not reach the network. Check the connection and try again.")), true};
    } catch (const SecureConnectionError&) {
        return {hs(QStringLiteral(
                    "Could not make a secure connection. Check that the date and time of this computer are right.")),
                true};
    } catch (const std::filesystem::filesystem_error& fileError) {
        return {fileText(fileError.code()), true};
    } catch (const std::system_error& systemError) {
        return {fileText(systemError.code()), true};
    } catch (const TimeoutError&) {
        return {hs(QStringLiteral("This took too long. Try again.")), true};
    } catch (...) {
        return {hs(QStringLiteral("Something went wrong. Try again, and if it happens again, restart Ostrel.")), true};
    }
}

} // namespace

QString errorText(std::exception_ptr error)
{
    const Classified classified = classify(error);
    if (classified.logged)
        reportOnce(error);
    return classified.text;
}

TextArgs diskRoomArgs(const QString& folder)
{
    // Measured when the text is made, not when the write failed. A disk whose free space can't be
    // read shows "?" instead of a number.
    const std::optional<qint64> free = freeDiskBytes(folder);
    return {{QStringLiteral("folder"), QDir::toNativeSeparators(folder)},
            {QStringLiteral("free"),
             free ? staffLocale(currentStaffLanguage()).formattedDataSize(*free) : QStringLiteral("?")}};
}

void logUnshownError(std::exception_ptr error)
{
    // classify builds the text here too and it is dropped; only the flag counts.
    if (classify(error).logged)
        reportOnce(error);
}

QString fileErrorText(int errorNumber)
{
    switch (errorNumber) {
    case EPERM:
    case EACCES:
    case EROFS:
        return hs(QStringLiteral("Windows did not allow access to that file or folder. Choose another one."));
    case ENOTDIR:
        return hs(QStringLiteral("That is a file, not a folder. Choose a folder and try again."));
    case ENOENT:
    case ENAMETOOLONG:
        return hs(QStringLiteral("That file or folder was not found. Check the name and try again."));
    // This text names no folder or free space, unlike the one for DiskFullError, because a bare
    // error number doesn't tell which disk was full.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return hs(QStringLiteral("The disk is full. Free some space and try again."));
    case EBUSY:
    case ETXTBSY:
        return hs(QStringLiteral("That file is in use by another program. Close it and try again."));
    default:
        return hs(kGeneralFileText);
    }
}

} // namespace ostrel
