/*
 * Supplies Japanese wordings for part of the host program's texts, both for the staff's screens
 * and for paper that guests read. The wordings are stored as constant English and Japanese pairs,
 * and japaneseTexts() exposes them as one block. foreignTable() merges that block with
 * japaneseRootTexts() and lists the table under "ja". Values such as a table name or a guest count
 * are not known here, so the patterns leave with their braces intact.
 */
#include "host/ui/texts/tables/foreign_texts.h"

namespace ostrel {

namespace {

// Japanese doesn't change the noun with the number, so the plural patterns hold other{} alone, and
// a counter follows the number: n=4 seats gives "4席", n=1 dish gives "1品" and 7 guests give "7名".
// ICU syntax requires the other{} branch, so it must stay even as the only one. "Ground floor" is
// 1階, since Japanese numbers the ground level as 1. The backup message puts its own full stop
// after {reason}, so a reason that already ends in one would show two.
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
    {u"Check the min / max numbers", u"最小数と最大数を確認してください"},
    {u"Decimals must be from 0 to 4", u"小数点以下の桁数は 0～4 にしてください"},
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
    // Tables and floors
    {u"This table no longer exists", u"このテーブルはもう存在しません"},
    {u"That table no longer exists", u"そのテーブルはもう存在しません"},
    {u"The other table must be free", u"もう一方のテーブルが空いている必要があります"},
    {u"There are no guests at this table", u"このテーブルにはお客様がいません"},
    {u"This table is not joined to another", u"このテーブルはほかのテーブルと結合されていません"},
    {u"Separate the joined tables first", u"先にテーブルの結合を解除してください"},
    {u"Close the open visit on this table first", u"先にこのテーブルの開いている来店記録を閉じてください"},
    {u"This visit no longer exists", u"この来店記録はもう存在しません"},
    {u"This table is already closed", u"このテーブルはすでにクローズされています"},
    {u"Enter a name for the floor", u"フロアの名前を入力してください"},
    {u"A restaurant needs at least one floor", u"レストランには少なくとも 1 つのフロアが必要です"},
    {u"This floor still has tables", u"このフロアにはまだテーブルがあります"},
    {u"This floor no longer exists", u"このフロアはもう存在しません"},
    // Orders
    {u"This order no longer exists", u"この注文はもう存在しません"},
    {u"This dish is no longer on the order", u"この料理はもう注文に含まれていません"},
    {u"Not enough portions left of this dish", u"この料理の残り数が足りません"},
    // Menu
    {u"A sale needs a discount", u"セールには割引の設定が必要です"},
    // Bill and payments
    {u"Invalid payment", u"無効な支払いです"},
    {u"The payment is more than what is left to pay", u"支払額が残りの金額を超えています"},
    {u"That payment no longer exists", u"その支払いはもう存在しません"},
    {u"This payment is too old to cancel", u"この支払いは時間が経ちすぎているため取り消せません"},
    {u"Only an owner or a manager can cancel a payment", u"支払いを取り消せるのはオーナーまたはマネージャーのみです"},
    {u"Enter a reason", u"理由を入力してください"},
    {u"Invalid discount", u"無効な割引です"},
    {u"Enter a reason for the discount", u"割引の理由を入力してください"},
    {u"Only an owner or a manager can change a discount", u"割引を変更できるのはオーナーまたはマネージャーのみです"},
    // Staff
    {u"Only an owner or a manager can change staff", u"スタッフ情報を変更できるのはオーナーまたはマネージャーのみです"},
    {u"Only an owner can do this", u"この操作はオーナーのみ行えます"},
    {u"Keep at least one active owner", u"有効なオーナーを少なくとも 1 人残してください"},
    {u"PIN must be 4–6 digits", u"PIN は 4～6 桁の数字にしてください"},
    {u"Choose a different PIN", u"別の PIN を選んでください"},
    // Backups and full copies
    {u"The backup could not be saved: {reason}.", u"バックアップを保存できませんでした：{reason}。"},
    {u"The disk is almost full, so no backup was made. Free some space on this computer.",
     u"ディスクの空きがほとんどないため、バックアップを作成しませんでした。このコンピューターの空き容量を増やしてください。"},
    {u"This backup is damaged and can't be put back.", u"このバックアップは破損しているため復元できません。"},
    {u"This is not an Ostrel full copy", u"これは Ostrel の完全コピーではありません"},
    // Social
    {u"Write a message", u"メッセージを入力してください"},
    {u"Nobody is at this table now", u"このテーブルには今だれもいません"},
    {u"The everyone room is turned off", u"全員向けチャットはオフになっています"},
    {u"This data was saved by a newer version of Ostrel (data version {version}). Install that version again to open it.",
     u"このデータは新しいバージョンの Ostrel で保存されました（データバージョン {version}）。開くには、そのバージョンをもう一度インストールしてください。"},
    // Printed tickets
    {u"BILL", u"お会計"},
    {u"TOTAL", u"合計"},
    {u"TEST PRINT", u"テスト印刷"},
    // Songs and trivia.
    {u"Add some questions first", u"先に問題を追加してください"},
    {u"That song is not in the list any more", u"この曲はもうリストにありません"},
    // Printing
    {u"Nothing to print", u"印刷するものがありません"},
    {u"No printer is set up for bills", u"会計用のプリンターが設定されていません"},
    {u"No printer is set up", u"プリンターが設定されていません"},
    {u"No kitchen printer is set up", u"キッチン用のプリンターが設定されていません"},
    {u"None of the printers makes these items", u"これらの料理を印刷するプリンターがありません"},
    {u"The printer did not answer. Check that it is switched on and on the same network.", u"プリンターが応答しません。電源が入っていて、同じネットワークにつながっているか確認してください。"},
    // Printed tickets, more
    {u"TABLE {table}", u"テーブル {table}"},
    {u"REPRINT", u"再印刷"},
    {u"Gift from table {table}", u"テーブル{table}からのギフト"},
    {u"Entered by staff", u"スタッフ入力"},
    {u"CHANGED", u"変更"},
    {u"VOID", u"取消"},
    {u"Note: {note}", u"メモ: {note}"},
    {u"Table {table}", u"テーブル {table}"},
    {u"Guests: {n}", u"人数: {n}"},
    {u"Items", u"注文金額"},
    {u"Discount", u"割引"},
    {u"Tip", u"チップ"},
    {u"Paid", u"支払済み"},
    {u"To pay", u"残額"},
    {u"Thank you!", u"ありがとうございました！"},
    {u"Pre-bill. Not a tax receipt.", u"仮伝票です。税務上の領収書ではありません。"},
    {u"This is not an e-barimt receipt.", u"e-barimtの領収書ではありません。"},
    {u"Address", u"アドレス"},
    {u"Paper", u"用紙"},
    {u"Kitchen and bar tickets", u"キッチン・バー伝票"},
    {u"Bills", u"会計伝票"},
    {u"This printer works.", u"このプリンターは正常に動作しています。"},
    {u"DAY SUMMARY", u"日次集計"},
    {u"For your own records. Not a fiscal report.", u"社内記録用です。税務報告ではありません。"},
    {u"Printed {time}", u"印刷 {time}"},
    {u"Sales", u"売上"},
    {u"Tables served", u"利用テーブル数"},
    {u"Guests", u"客数"},
    {u"Average per table", u"テーブル平均"},
    {u"PAYMENTS", u"支払い"},
    {u"Cash", u"現金"},
    {u"Card", u"カード"},
    {u"QR", u"QR"},
    {u"Paid in total", u"支払合計"},
    {u"Discounts", u"割引"},
    {u"Free dishes", u"無料の料理"},
    {u"Tips", u"チップ"},
    {u"Cancelled dishes", u"取消された料理"},
    {u"Guest rating", u"お客様評価"},
    {u"Tables still open: {n}", u"未会計のテーブル: {n}"},
    {u"BEST SELLERS", u"売れ筋"},
    {u"1. Join the Wi-Fi", u"1. Wi-Fiに接続"},
    {u"1. Join our Wi-Fi (see the Wi-Fi sign)", u"1. Wi-Fiに接続してください（Wi-Fiの案内をご覧ください）"},
    {u"2. Open the menu", u"2. メニューを開く"},
    {u"2. Scan the QR code on your table to open the menu", u"2. テーブルのQRコードを読み取ってメニューを開いてください"},
    {u"Scan with your phone camera", u"スマートフォンのカメラで読み取ってください"},
    {u"Password: {password}", u"パスワード: {password}"},
};

} // namespace

// Word order often turns round against the English, and the placeholders go with it. With n=3,
// total=12 and guests=7 the tables line becomes "12卓中3卓使用中 · 7名". Spacing belongs to the wording
// too: for table 5 the label is "テーブル 5" with a space, while the gift line runs on as
// "テーブル5からのギフト". Requests to staff end in the polite ください, which new messages should follow.
TextRows japaneseTexts()
{
    // The u prefix stores the text as UTF-16 but doesn't tell the compiler how to read the source.
    // The file must be saved and compiled as UTF-8, or the Japanese characters would already be
    // wrong in the array returned here. The rows are returned in array order, with the group
    // headings existing only as comments, so regrouping them doesn't alter any pair.
    return kRows;
}

} // namespace ostrel
