#include "host/ui/texts/tables/foreign_texts.h"

namespace ostrel {

namespace {

constexpr TextPair kRows[] = {
    // Shell and tables
    {u"Ground floor", u"一楼"},
    {u"Orders", u"订单"},
    {u"{table} · {n, plural, one{# seat} other{# seats}}", u"{table} · {n, plural, other{#个座位}}"},
    {u"{n} of {total} tables in use · {guests, plural, one{# guest} other{# guests}}",
     u"{total}张桌中{n}张使用中 · {guests, plural, other{#位客人}}"},
    // Orders
    {u"{n, plural, one{# dish} other{# dishes}}", u"{n, plural, other{#道菜}}"},
    // Menu
    {u"Move or delete the items in this category first", u"请先移动或删除此分类中的菜品"},
    {u"This category no longer exists", u"此分类已不存在"},
    {u"This dish no longer exists", u"此菜品已不存在"},
    {u"This option group no longer exists", u"此选项组已不存在"},
    {u"This is not an Ostrel menu file", u"这不是 Ostrel 菜单文件"},
    {u"This menu file is too large", u"此菜单文件太大"},
    {u"A photo in this menu file is damaged", u"此菜单文件中的一张照片已损坏"},
    // Updates and help
    {u"{site} did not provide the update (HTTP {status}). Try again later, or write to {email}.",
     u"{site} 未提供更新（HTTP {status}）。请稍后重试，或发送邮件至 {email}。"},
    {u"Couldn't reach {site}. Check this computer's internet connection.",
     u"无法连接到 {site}。请检查这台电脑的网络连接。"},
    {u"Errors the program ran into. If something goes wrong, copy this and send it to {email}.",
     u"程序遇到的错误。如果出现问题，请复制此内容并发送至 {email}。"},
    // Printed tickets
    {u"BILL", u"账单"},
    {u"TOTAL", u"合计"},
    {u"TEST PRINT", u"打印测试"},
};

} // namespace

TextRows chineseTexts()
{
    return kRows;
}

} // namespace ostrel
