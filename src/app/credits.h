#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ostrel {

// One entry of the licences page: the packages it covers and its text, paragraphs separated
// by a blank line.
struct LicenseEntry {
    QStringList packages;
    QString text;

    friend bool operator==(const LicenseEntry&, const LicenseEntry&) = default;
};

// Hands its entries to `yield` one by one; an error thrown after some entries leaves those given.
using LicenseSource = std::function<void(const std::function<void(LicenseEntry)>& yield)>;

// The licences page lists the entries of every registered source, read when the page opens.
void addLicenseSource(LicenseSource source);
[[nodiscard]] const std::vector<LicenseSource>& licenseSources();

// The sample photos' credits file of the program's resources.
inline constexpr const char* kSampleCreditsAsset = ":/menu_samples/CREDITS.md";

// The icons' credit, then the sample photos' credits read from `asset` at this call; a missing
// asset throws after the first entry.
void credits(const std::function<void(LicenseEntry)>& yield, const QString& asset = QString::fromLatin1(kSampleCreditsAsset));
// Adds `credits` to the licences page; called once at start.
void registerCredits();

// Markdown as plain text: headings without their hashes (the title dropped), table rows as
// comma-separated cells, links as "label (address)", no bold marks.
[[nodiscard]] QString plainCredits(const QString& markdown);

} // namespace ostrel
