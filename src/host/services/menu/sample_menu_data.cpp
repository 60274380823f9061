// The sample menu's categories, option groups and dishes.
#include "host/services/menu/sample_menu.h"

namespace ostrel {
namespace {

// Both texts are decoded as UTF-8, which the Cyrillic literals need. The parameters have the same
// type, so swapped arguments would still compile and store each text under the other language's
// code.
LText mnEn(const char* mongolian, const char* english)
{
    return LText({{QStringLiteral("mn"), QString::fromUtf8(mongolian)}, {QStringLiteral("en"), QString::fromUtf8(english)}});
}

// Turns literal keys into Qt strings, keeping their order; an empty list gives an empty
// QStringList. Decoding is Latin-1, which fits the plain ASCII keys of the table but would garble
// Cyrillic text, so displayed names go through mnEn instead.
QStringList words(const std::vector<const char*>& items)
{
    QStringList out;
    for (const char* item : items)
        out.append(QString::fromLatin1(item));
    return out;
}

// One dish as plain literals, before conversion to SampleDish. Rows are filled by position, so the
// field order here is the order of the values in the table below. A field added in the middle
// shifts the values after it, and two neighbouring strings in the wrong order still compile.
struct DishRow {
    // Has to equal a key from sampleCategories; nothing in this conversion checks it, so a
    // misspelt key passes through unnoticed.
    const char* category;
    const char* mongolianName;
    const char* englishName;
    // Whole tögrög, copied unchanged. Conversion to another currency is left to samplePrice, so a
    // converted amount must not be entered here.
    std::int64_t price;
    const char* mongolianDescription;
    const char* englishDescription;
    std::vector<const char*> tags;
    // Keys from sampleOptionGroups, so "size" or "extras"; empty for a dish without options. These
    // are not checked against the groups either.
    std::vector<const char*> groups;
    std::vector<const char*> allergens;
    // 0 marks a dish that is not spicy; the table uses values up to 3.
    std::int64_t spice;
    std::optional<std::int64_t> prepMinutes;
    // Null for a dish without a photo. Otherwise it is the file name, without folder or extension,
    // of a picture among the bundled sample photos.
    const char* photo;
};

// Names the gap in a positional row, where a bare nullopt between the spice level and the photo
// key would be hard to read.
constexpr std::nullopt_t kNoPrepTime = std::nullopt;

} // namespace

// The returned reference stays valid until the program ends, because the list is a function-local
// static.
const std::vector<SampleCategory>& sampleCategories()
{
    // Built on the first call and shared by later ones. The keys link dishes to categories, so
    // renaming one means changing the first value of each dish row that uses it.
    static const std::vector<SampleCategory> categories{
        {QStringLiteral("mains"), mnEn("Үндсэн хоол", "Main dishes")},
        {QStringLiteral("dumplings"), mnEn("Банш, бууз", "Dumplings")},
        {QStringLiteral("soups"), mnEn("Шөл", "Soups")},
        {QStringLiteral("salads"), mnEn("Салат", "Salads")},
        {QStringLiteral("desserts"), mnEn("Амттан", "Desserts")},
        {QStringLiteral("drinks"), mnEn("Ундаа", "Drinks")},
    };
    return categories;
}

// Each group gives its key, its name, the least and the most choices, then the options with their
// prices in tögrög.
const std::vector<SampleOptionGroup>& sampleOptionGroups()
{
    // Size has 1 and 1, so exactly one of its two options is picked. Extras has 0 and 3, so a
    // guest may take none or all three; a fourth extra would need a higher maximum before all
    // could be chosen together.
    static const std::vector<SampleOptionGroup> groups{
        {QStringLiteral("size"), mnEn("Хэмжээ", "Size"), 1, 1,
         {{mnEn("Энгийн", "Regular"), 0}, {mnEn("Том", "Large"), 4000}}},
        {QStringLiteral("extras"), mnEn("Нэмэлт", "Extras"), 0, 3,
         {{mnEn("Өндөг", "Fried egg"), 1500}, {mnEn("Бяслаг", "Cheese"), 2000}, {mnEn("Нэмэлт мах", "Extra meat"), 5000}}},
    };
    return groups;
}

// The dishes come back in table order, with prices still in tögrög and with both languages filled
// in.
const std::vector<SampleDish>& sampleDishes()
{
    // The lambda runs once, when the static is first initialised, so the conversion of the rows is
    // not repeated on later calls.
    static const std::vector<SampleDish> dishes = [] {
        // The rows live only while the lambda runs. That is enough, since the conversion copies
        // their texts into Qt strings.
        const DishRow rows[] = {
            {"mains", "Цуйван", "Tsuivan", 18000, "Гар гурилтай шөрмөсөн мах, хүнсний ногоотой",
             "Hand-made noodles stir-fried with beef and vegetables", {"bestseller"}, {"size", "extras"}, {"gluten", "egg"}, 0, 20, "tsuivan"},
            {"mains", "Хуушуур", "Khuushuur", 4500, "Шарсан махан хуушуур (1 ширхэг)", "Fried meat pastry (1 piece)",
             {"chefs_pick"}, {}, {"gluten"}, 0, 15, "khuushuur"},
            {"mains", "Шарсан будаа", "Fried rice", 16000, "Үхрийн мах, өндөг, ногоотой", "With beef, egg and vegetables",
             {}, {"size", "extras"}, {"gluten", "egg", "soy"}, 0, 15, "fried_rice"},
            {"mains", "Ногоотой хуурга", "Vegetable stir-fry", 15000, "Улирлын ногоо, будаатай", "Seasonal vegetables with rice",
             {"vegetarian"}, {}, {"gluten", "soy"}, 1, kNoPrepTime, "vegetable_stir_fry"},
            {"mains", "Хорхог", "Khorkhog", 45000, "Халуун чулуугаар жигнэсэн хонины мах (2 хүнийх)",
             "Mutton cooked with hot stones (for 2)", {"chefs_pick"}, {}, {}, 0, 40, "khorkhog"},
            {"mains", "Гуляш", "Goulash", 17000, "Үхрийн махан гуляш, будаатай", "Beef goulash with rice", {}, {}, {}, 0, 15,
             "goulash"},
            {"mains", "Бифштекс", "Beef patty", 18000, "Шарсан өндөг, будаа, ногоотой", "With a fried egg, rice and vegetables",
             {}, {"extras"}, {"egg"}, 0, 20, "beef_patty"},
            {"mains", "Шарсан мах", "Meat skewers", 22000, "Хонины махан шорлог, шарсан төмстэй", "Mutton skewers with fries",
             {}, {}, {}, 0, 25, "shashlik"},
            {"dumplings", "Бууз", "Buuz", 2500, "Уурын махан бууз (1 ширхэг)", "Steamed meat dumpling (1 piece)",
             {"bestseller"}, {}, {"gluten"}, 0, 20, "buuz"},
            {"dumplings", "Банштай шөл", "Bansh soup", 14000, "Жижиг банштай махан шөл", "Small dumplings in broth", {"new"},
             {}, {"gluten"}, 0, kNoPrepTime, "bansh_soup"},
            {"soups", "Гурилтай шөл", "Guriltai shul", 14000, "Гар гурилтай махан шөл", "Noodle soup with mutton", {}, {},
             {"gluten"}, 0, kNoPrepTime, "guriltai_shul"},
            {"soups", "Халуун ногоотой шөл", "Spicy soup", 15000, "Чинжүүтэй үхрийн махан шөл", "Beef soup with chili",
             {"spicy"}, {}, {}, 3, kNoPrepTime, "spicy_soup"},
            {"salads", "Ногоон салат", "Green salad", 9000, "Шинэ ногоо, чидуны тостой", "Fresh vegetables with olive oil",
             {"vegetarian", "vegan"}, {}, {}, 0, kNoPrepTime, "green_salad"},
            {"salads", "Хүйтэн зууш", "Potato salad", 8000, "Төмс, өндөг, лууван, майонез", "Potato, egg, carrot and mayonnaise",
             {"vegetarian"}, {}, {"egg"}, 0, kNoPrepTime, "potato_salad"},
            {"desserts", "Боорцог", "Boortsog", 5000, "Уламжлалт шарсан боорцог", "Traditional fried dough cookies", {}, {},
             {"gluten", "dairy"}, 0, kNoPrepTime, "boortsog"},
            {"desserts", "Шоколадтай бялуу", "Chocolate cake", 9000, "Нэг зүсэм", "One slice", {}, {}, {"gluten", "dairy", "egg"},
             0, kNoPrepTime, "chocolate_cake"},
            {"desserts", "Зайрмаг", "Ice cream", 6000, "Ванилийн, 2 бөмбөлөг", "Vanilla, 2 scoops", {}, {}, {"dairy"}, 0,
             kNoPrepTime, "ice_cream"},
            {"drinks", "Сүүтэй цай", "Milk tea", 2000, "Уламжлалт давстай сүүтэй цай", "Traditional salty milk tea", {}, {},
             {"dairy"}, 0, kNoPrepTime, nullptr},
            {"drinks", "Айраг", "Airag", 6000, "Гүүний айраг (улирлын)", "Fermented mare's milk (seasonal)", {}, {}, {"dairy"},
             0, kNoPrepTime, "airag"},
            {"drinks", "Кофе", "Latte", 7000, "Сүүтэй кофе", "Coffee with milk", {}, {"size"}, {"dairy"}, 0, kNoPrepTime,
             "latte"},
            {"drinks", "Жүүс", "Juice", 5000, "Жүрж эсвэл алим", "Orange or apple", {}, {"size"}, {}, 0, kNoPrepTime, "juice"},
            {"drinks", "Лимонад", "Lemonade", 6000, "Гэрийн лимонад", "Home-made lemonade", {}, {}, {}, 0, kNoPrepTime,
             "lemonade"},
            {"drinks", "Кола", "Cola", 3500, "0.33 л", "0.33 l", {}, {}, {}, 0, kNoPrepTime, "cola"},
            {"drinks", "Ус", "Water", 2000, "Хийгүй рашаан ус 0.5 л", "Still mineral water 0.5 l", {}, {}, {}, 0, kNoPrepTime,
             "water"},
        };
        std::vector<SampleDish> out;
        for (const DishRow& row : rows) {
            // Designated initialisers must follow the order in which SampleDish declares its
            // fields. The photo pointer is tested first because converting a null pointer would
            // give an optional that holds an empty key, not an empty optional. Milk tea takes that
            // branch and ends up with no photo key.
            out.push_back({.categoryKey = QString::fromLatin1(row.category),
                           .name = mnEn(row.mongolianName, row.englishName),
                           .price = row.price,
                           .description = mnEn(row.mongolianDescription, row.englishDescription),
                           .tags = words(row.tags),
                           .groupKeys = words(row.groups),
                           .allergens = words(row.allergens),
                           .spiceLevel = row.spice,
                           .prepMinutes = row.prepMinutes,
                           .photoKey = row.photo ? std::optional(QString::fromLatin1(row.photo)) : std::nullopt});
        }
        return out;
    }();
    return dishes;
}

} // namespace ostrel
