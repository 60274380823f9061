#include "host/ui/texts/tables/foreign_texts.h"

namespace ostrel {

namespace {

constexpr TextPair kRows[] = {
    // Shell and tables
    {u"Ground floor", u"1階"},
    {u"Orders", u"注文"},
    {u"{table} · {n, plural, one{# seat} other{# seats}}", u"{table} · {n, plural, other{#席}}"},
    {u"{n} of {total} tables in use · {guests, plural, one{# guest} other{# guests}}",
     u"{total}卓中{n}卓使用中 · {guests, plural, other{#名}}"},
    // Orders
    {u"{n, plural, one{# dish} other{# dishes}}", u"{n, plural, other{#品}}"},
    // Menu
    {u"Move or delete the items in this category first", u"先にこのカテゴリの料理を移動または削除してください"},
    {u"This category no longer exists", u"このカテゴリはもう存在しません"},
    {u"This dish no longer exists", u"この料理はもう存在しません"},
    {u"This option group no longer exists", u"このオプショングループはもう存在しません"},
    {u"This is not an Ostrel menu file", u"これは Ostrel のメニューファイルではありません"},
    {u"This menu file is too large", u"このメニューファイルは大きすぎます"},
    {u"A photo in this menu file is damaged", u"このメニューファイルの写真が破損しています"},
    // Updates and help
    {u"{site} did not provide the update (HTTP {status}). Try again later, or write to {email}.",
     u"{site} から更新を取得できませんでした（HTTP {status}）。しばらくしてからもう一度お試しいただくか、{email} までご連絡ください。"},
    {u"Couldn't reach {site}. Check this computer's internet connection.",
     u"{site} に接続できませんでした。このコンピューターのインターネット接続を確認してください。"},
    {u"Errors the program ran into. If something goes wrong, copy this and send it to {email}.",
     u"プログラムで発生したエラーです。問題が起きたときは、これをコピーして {email} に送ってください。"},
    // Printed tickets
    {u"BILL", u"お会計"},
    {u"TOTAL", u"合計"},
    {u"TEST PRINT", u"テスト印刷"},
};

} // namespace

TextRows japaneseTexts()
{
    return kRows;
}

} // namespace ostrel
