/*
 * Supplies Chinese wordings for part of the host program's texts, each paired with the English
 * text it stands for. The pairs sit in a constant array that only this file can name, and
 * chineseTexts() hands them out. From there foreignTable() joins them with the rows of
 * chineseRootTexts() and files the result under "zh". No placeholder is filled and no plural is
 * chosen here: the braces pass through as plain characters. Nothing changes at run time, so calls
 * need no order.
 */
#include "host/ui/texts/tables/foreign_texts.h"

namespace ostrel {

namespace {

// English stands on the left, Chinese on the right. Placeholder names must match on both sides,
// but their order may differ: with n=3, total=12 and guests=7 the tables line reads "12张桌中3张使用中 ·
// 7位客人", with total ahead of n. Chinese has a single plural form, so the one{} branch is dropped
// and other{} serves 1 as well as 7. "Ground floor" is 一楼, literally the first floor, because
// Chinese counts floors from the ground. Colons and brackets around placeholders are full-width.
// "Items" is worded as an amount, 菜品金额, beside the other bill lines.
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
    {u"Check the min / max numbers", u"请检查最少和最多数量"},
    {u"Decimals must be from 0 to 4", u"小数位数必须为 0 到 4"},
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
    // Tables and floors
    {u"This table no longer exists", u"此餐桌已不存在"},
    {u"That table no longer exists", u"该餐桌已不存在"},
    {u"The other table must be free", u"另一张餐桌必须空闲"},
    {u"There are no guests at this table", u"此餐桌没有客人"},
    {u"This table is not joined to another", u"此餐桌未与其他餐桌合并"},
    {u"Separate the joined tables first", u"请先拆分已合并的餐桌"},
    {u"Close the open visit on this table first", u"请先结束此餐桌上进行中的用餐"},
    {u"This visit no longer exists", u"此用餐记录已不存在"},
    {u"This table is already closed", u"此餐桌已关闭"},
    {u"Enter a name for the floor", u"请输入楼层名称"},
    {u"A restaurant needs at least one floor", u"餐厅至少需要一个楼层"},
    {u"This floor still has tables", u"此楼层仍有餐桌"},
    {u"This floor no longer exists", u"此楼层已不存在"},
    // Orders
    {u"This order no longer exists", u"此订单已不存在"},
    {u"This dish is no longer on the order", u"此菜品已不在订单中"},
    {u"Not enough portions left of this dish", u"此菜品剩余份数不足"},
    // Menu
    {u"A sale needs a discount", u"促销活动需要设置折扣"},
    // Bill and payments
    {u"Invalid payment", u"付款无效"},
    {u"The payment is more than what is left to pay", u"付款金额超过了剩余应付金额"},
    {u"That payment no longer exists", u"该付款已不存在"},
    {u"This payment is too old to cancel", u"此付款时间过久，无法取消"},
    {u"Only an owner or a manager can cancel a payment", u"只有店主或经理可以取消付款"},
    {u"Enter a reason", u"请输入原因"},
    {u"Invalid discount", u"折扣无效"},
    {u"Enter a reason for the discount", u"请输入折扣原因"},
    {u"Only an owner or a manager can change a discount", u"只有店主或经理可以修改折扣"},
    // Staff
    {u"Only an owner or a manager can change staff", u"只有店主或经理可以修改员工信息"},
    {u"Only an owner can do this", u"只有店主可以执行此操作"},
    {u"Keep at least one active owner", u"请至少保留一位在职店主"},
    {u"PIN must be 4–6 digits", u"PIN 必须为 4–6 位数字"},
    {u"Choose a different PIN", u"请选择其他 PIN"},
    // Backups and full copies
    {u"The backup could not be saved: {reason}.", u"无法保存备份：{reason}。"},
    {u"The disk is almost full, so no backup was made. Free some space on this computer.",
     u"磁盘空间即将用尽，未能创建备份。请释放这台电脑的存储空间。"},
    {u"This backup is damaged and can't be put back.", u"此备份已损坏，无法恢复。"},
    {u"This is not an Ostrel full copy", u"这不是 Ostrel 完整副本"},
    // Social
    {u"Write a message", u"请输入消息"},
    {u"Nobody is at this table now", u"这张桌子现在没有客人"},
    {u"The everyone room is turned off", u"公共聊天室已关闭"},
    {u"This data was saved by a newer version of Ostrel (data version {version}). Install that version again to open it.",
     u"这些数据由较新版本的 Ostrel 保存（数据版本 {version}）。请重新安装该版本以打开它们。"},
    // Printed tickets
    {u"BILL", u"账单"},
    {u"TOTAL", u"合计"},
    {u"TEST PRINT", u"打印测试"},
    // Songs and trivia.
    {u"Add some questions first", u"请先添加一些问题"},
    {u"That song is not in the list any more", u"这首歌已不在列表中"},
    // Printing
    {u"Nothing to print", u"没有可打印的内容"},
    {u"No printer is set up for bills", u"未设置账单打印机"},
    {u"No printer is set up", u"未设置打印机"},
    {u"No kitchen printer is set up", u"未设置厨房打印机"},
    {u"None of the printers makes these items", u"没有打印机负责这些菜品"},
    {u"The printer did not answer. Check that it is switched on and on the same network.", u"打印机没有响应。请检查它是否已开机并连接在同一网络中。"},
    // Printed tickets, more
    {u"TABLE {table}", u"桌号 {table}"},
    {u"REPRINT", u"重新打印"},
    {u"Gift from table {table}", u"来自{table}号桌的礼物"},
    {u"Entered by staff", u"员工录入"},
    {u"CHANGED", u"变更"},
    {u"VOID", u"作废"},
    {u"Note: {note}", u"备注：{note}"},
    {u"Table {table}", u"桌号 {table}"},
    {u"Guests: {n}", u"人数：{n}"},
    {u"Items", u"菜品金额"},
    {u"Discount", u"折扣"},
    {u"Tip", u"小费"},
    {u"Paid", u"已付"},
    {u"To pay", u"待付"},
    {u"Thank you!", u"谢谢惠顾！"},
    {u"Pre-bill. Not a tax receipt.", u"预结单，非税务收据。"},
    {u"This is not an e-barimt receipt.", u"本单不是 e-barimt 收据。"},
    {u"Address", u"地址"},
    {u"Paper", u"纸张"},
    {u"Kitchen and bar tickets", u"厨房和吧台小票"},
    {u"Bills", u"账单"},
    {u"This printer works.", u"打印机工作正常。"},
    {u"DAY SUMMARY", u"日结汇总"},
    {u"For your own records. Not a fiscal report.", u"仅供内部记录，非税务报表。"},
    {u"Printed {time}", u"打印于 {time}"},
    {u"Sales", u"销售额"},
    {u"Tables served", u"接待桌数"},
    {u"Guests", u"客人数"},
    {u"Average per table", u"每桌平均"},
    {u"PAYMENTS", u"付款"},
    {u"Cash", u"现金"},
    {u"Card", u"刷卡"},
    {u"QR", u"二维码"},
    {u"Paid in total", u"付款合计"},
    {u"Discounts", u"折扣"},
    {u"Free dishes", u"免费菜品"},
    {u"Tips", u"小费"},
    {u"Cancelled dishes", u"取消的菜品"},
    {u"Guest rating", u"顾客评分"},
    {u"Tables still open: {n}", u"未结桌数：{n}"},
    {u"BEST SELLERS", u"畅销菜品"},
    {u"1. Join the Wi-Fi", u"1. 连接 Wi-Fi"},
    {u"1. Join our Wi-Fi (see the Wi-Fi sign)", u"1. 连接我们的 Wi-Fi（见 Wi-Fi 卡）"},
    {u"2. Open the menu", u"2. 打开菜单"},
    {u"2. Scan the QR code on your table to open the menu", u"2. 扫描桌上的二维码打开菜单"},
    {u"Scan with your phone camera", u"用手机相机扫码"},
    {u"Password: {password}", u"密码：{password}"},
};

} // namespace

// Several English texts share one Chinese wording: "Discount" and "Discounts" are both 折扣, "Tip"
// and "Tips" are both 小费, "BILL" and "Bills" are both 账单. The pairs therefore work from English to
// Chinese only; 折扣 can't be traced back to one English text. Changing one of such a pair leaves
// the other as it was, so check both.
TextRows chineseTexts()
{
    // The array has static storage and lives until the program ends, so the result stays valid
    // even if it merely refers to the rows. The length comes from the initialiser, so a row can be
    // added or removed without touching a count.
    return kRows;
}

} // namespace ostrel
