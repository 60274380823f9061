/*
 * Holds Korean wording for the host interface as pairs of an English text and its translation, and
 * hands the whole table out through one function. The array is built at compile time and is
 * private to this file, so koreanTexts() is the way to reach it. Nothing is searched or formatted
 * here: messages leave with their placeholders and plural blocks unfilled, written in ICU message
 * syntax. The English halves are the same texts in the same order as in the Russian and Spanish
 * tables, so a new or reworded message has to be carried through all three to keep them level.
 */
#include "host/ui/texts/tables/foreign_texts.h"

namespace ostrel {

namespace {

// Rows are told apart by their exact English half: BILL and Bills are separate entries, and so are
// TABLE {table} and Table {table}, though their Korean is equal. Placeholder names must stay as in
// the English, but their order may change: with n=4, total=12 and guests=9 the usage line reads
// 테이블 12개 중 4개 사용 중 · 손님 9명, total first. Korean has one plural form, so the blocks carry just
// "other", which ICU needs in every plural. The particle after {email} is written (으)로 because its
// form depends on the last sound of a value unknown here.
constexpr TextPair kRows[] = {
    // Shell and tables
    {u"Ground floor", u"1층"},
    {u"Orders", u"주문"},
    {u"{table} · {n, plural, one{# seat} other{# seats}}", u"{table} · {n, plural, other{#석}}"},
    {u"{n} of {total} tables in use · {guests, plural, one{# guest} other{# guests}}",
     u"테이블 {total}개 중 {n}개 사용 중 · {guests, plural, other{손님 #명}}"},
    // Orders
    {u"{n, plural, one{# dish} other{# dishes}}", u"{n, plural, other{요리 #개}}"},
    // Menu
    {u"Move or delete the items in this category first", u"먼저 이 카테고리의 메뉴를 옮기거나 삭제하세요"},
    {u"This category no longer exists", u"이 카테고리는 더 이상 없습니다"},
    {u"This dish no longer exists", u"이 메뉴는 더 이상 없습니다"},
    {u"This option group no longer exists", u"이 옵션 그룹은 더 이상 없습니다"},
    {u"Check the min / max numbers", u"최소 및 최대 개수를 확인하세요"},
    {u"Decimals must be from 0 to 4", u"소수 자릿수는 0에서 4 사이여야 합니다"},
    {u"This is not an Ostrel menu file", u"Ostrel 메뉴 파일이 아닙니다"},
    {u"This menu file is too large", u"이 메뉴 파일은 너무 큽니다"},
    {u"A photo in this menu file is damaged", u"이 메뉴 파일의 사진이 손상되었습니다"},
    // Updates and help
    {u"{site} did not provide the update (HTTP {status}). Try again later, or write to {email}.",
     u"{site}에서 업데이트를 받지 못했습니다(HTTP {status}). 나중에 다시 시도하거나 {email}(으)로 문의해 주세요."},
    {u"Couldn't reach {site}. Check this computer's internet connection.",
     u"{site}에 연결할 수 없습니다. 이 컴퓨터의 인터넷 연결을 확인하세요."},
    {u"Errors the program ran into. If something goes wrong, copy this and send it to {email}.",
     u"프로그램에서 발생한 오류입니다. 문제가 생기면 이 내용을 복사해 {email}(으)로 보내 주세요."},
    // Tables and floors
    {u"This table no longer exists", u"이 테이블은 더 이상 없습니다"},
    {u"That table no longer exists", u"해당 테이블은 더 이상 없습니다"},
    {u"The other table must be free", u"다른 테이블이 비어 있어야 합니다"},
    {u"There are no guests at this table", u"이 테이블에 손님이 없습니다"},
    {u"This table is not joined to another", u"이 테이블은 다른 테이블과 합쳐져 있지 않습니다"},
    {u"Separate the joined tables first", u"먼저 합친 테이블을 분리하세요"},
    {u"Close the open visit on this table first", u"먼저 이 테이블의 진행 중인 방문을 종료하세요"},
    {u"This visit no longer exists", u"이 방문은 더 이상 없습니다"},
    {u"This table is already closed", u"이 테이블은 이미 마감되었습니다"},
    {u"Enter a name for the floor", u"층 이름을 입력하세요"},
    {u"A restaurant needs at least one floor", u"레스토랑에는 층이 하나 이상 있어야 합니다"},
    {u"This floor still has tables", u"이 층에 아직 테이블이 있습니다"},
    {u"This floor no longer exists", u"이 층은 더 이상 없습니다"},
    // Orders
    {u"This order no longer exists", u"이 주문은 더 이상 없습니다"},
    {u"This dish is no longer on the order", u"이 메뉴는 더 이상 주문에 없습니다"},
    {u"Not enough portions left of this dish", u"이 메뉴의 남은 수량이 부족합니다"},
    // Menu
    {u"A sale needs a discount", u"할인 행사에는 할인이 설정되어야 합니다"},
    // Bill and payments
    {u"Invalid payment", u"잘못된 결제입니다"},
    {u"The payment is more than what is left to pay", u"결제 금액이 남은 금액보다 많습니다"},
    {u"That payment no longer exists", u"해당 결제는 더 이상 없습니다"},
    {u"This payment is too old to cancel", u"이 결제는 너무 오래되어 취소할 수 없습니다"},
    {u"Only an owner or a manager can cancel a payment", u"결제는 점주 또는 매니저만 취소할 수 있습니다"},
    {u"Enter a reason", u"사유를 입력하세요"},
    {u"Invalid discount", u"잘못된 할인입니다"},
    {u"Enter a reason for the discount", u"할인 사유를 입력하세요"},
    {u"Only an owner or a manager can change a discount", u"할인은 점주 또는 매니저만 변경할 수 있습니다"},
    // Staff
    {u"Only an owner or a manager can change staff", u"직원 정보는 점주 또는 매니저만 변경할 수 있습니다"},
    {u"Only an owner can do this", u"점주만 할 수 있는 작업입니다"},
    {u"Keep at least one active owner", u"활성 점주가 한 명 이상 있어야 합니다"},
    {u"PIN must be 4–6 digits", u"PIN은 4~6자리 숫자여야 합니다"},
    {u"Choose a different PIN", u"다른 PIN을 선택하세요"},
    // Backups and full copies
    {u"The backup could not be saved: {reason}.", u"백업을 저장하지 못했습니다: {reason}."},
    {u"The disk is almost full, so no backup was made. Free some space on this computer.",
     u"디스크가 거의 가득 차서 백업을 만들지 못했습니다. 이 컴퓨터의 저장 공간을 확보하세요."},
    {u"This backup is damaged and can't be put back.", u"이 백업은 손상되어 복원할 수 없습니다."},
    {u"This is not an Ostrel full copy", u"Ostrel 전체 사본이 아닙니다"},
    // Social
    {u"Write a message", u"메시지를 입력하세요"},
    {u"Nobody is at this table now", u"지금 이 테이블에는 손님이 없습니다"},
    {u"The everyone room is turned off", u"전체 대화방이 꺼져 있습니다"},
    {u"This data was saved by a newer version of Ostrel (data version {version}). Install that version again to open it.",
     u"이 데이터는 더 새로운 버전의 Ostrel에서 저장되었습니다(데이터 버전 {version}). 열려면 해당 버전을 다시 설치하세요."},
    // Printed tickets
    {u"BILL", u"계산서"},
    {u"TOTAL", u"합계"},
    {u"TEST PRINT", u"테스트 인쇄"},
    // Songs and trivia.
    {u"Add some questions first", u"먼저 질문을 추가하세요"},
    {u"That song is not in the list any more", u"이 노래는 더 이상 목록에 없습니다"},
    // Printing
    {u"Nothing to print", u"인쇄할 내용이 없습니다"},
    {u"No printer is set up for bills", u"계산서용 프린터가 설정되지 않았습니다"},
    {u"No printer is set up", u"설정된 프린터가 없습니다"},
    {u"No kitchen printer is set up", u"주방 프린터가 설정되지 않았습니다"},
    {u"None of the printers makes these items", u"이 메뉴를 출력하는 프린터가 없습니다"},
    {u"The printer did not answer. Check that it is switched on and on the same network.", u"프린터가 응답하지 않았습니다. 전원이 켜져 있고 같은 네트워크에 연결되어 있는지 확인하세요."},
    // Printed tickets, more
    {u"TABLE {table}", u"테이블 {table}"},
    {u"REPRINT", u"재출력"},
    {u"Gift from table {table}", u"{table}번 테이블의 선물"},
    {u"Entered by staff", u"직원 입력"},
    {u"CHANGED", u"변경"},
    {u"VOID", u"취소"},
    {u"Note: {note}", u"메모: {note}"},
    {u"Table {table}", u"테이블 {table}"},
    {u"Guests: {n}", u"인원: {n}"},
    {u"Items", u"주문 금액"},
    {u"Discount", u"할인"},
    {u"Tip", u"팁"},
    {u"Paid", u"결제 완료"},
    {u"To pay", u"남은 금액"},
    {u"Thank you!", u"감사합니다!"},
    {u"Pre-bill. Not a tax receipt.", u"가계산서입니다. 세금 영수증이 아닙니다."},
    {u"This is not an e-barimt receipt.", u"e-barimt 영수증이 아닙니다."},
    {u"Address", u"주소"},
    {u"Paper", u"용지"},
    {u"Kitchen and bar tickets", u"주방 및 바 주문서"},
    {u"Bills", u"계산서"},
    {u"This printer works.", u"프린터가 정상 작동합니다."},
    {u"DAY SUMMARY", u"일일 요약"},
    {u"For your own records. Not a fiscal report.", u"내부 기록용입니다. 세무 보고서가 아닙니다."},
    {u"Printed {time}", u"출력 {time}"},
    {u"Sales", u"매출"},
    {u"Tables served", u"이용 테이블"},
    {u"Guests", u"손님"},
    {u"Average per table", u"테이블당 평균"},
    {u"PAYMENTS", u"결제"},
    {u"Cash", u"현금"},
    {u"Card", u"카드"},
    {u"QR", u"QR"},
    {u"Paid in total", u"총 결제액"},
    {u"Discounts", u"할인"},
    {u"Free dishes", u"무료 메뉴"},
    {u"Tips", u"팁"},
    {u"Cancelled dishes", u"취소된 메뉴"},
    {u"Guest rating", u"손님 평점"},
    {u"Tables still open: {n}", u"아직 열린 테이블: {n}"},
    {u"BEST SELLERS", u"인기 메뉴"},
    {u"1. Join the Wi-Fi", u"1. Wi-Fi에 연결하세요"},
    {u"1. Join our Wi-Fi (see the Wi-Fi sign)", u"1. Wi-Fi에 연결하세요 (Wi-Fi 안내문 참고)"},
    {u"2. Open the menu", u"2. 메뉴를 여세요"},
    {u"2. Scan the QR code on your table to open the menu", u"2. 테이블의 QR 코드를 스캔해 메뉴를 여세요"},
    {u"Scan with your phone camera", u"휴대폰 카메라로 스캔하세요"},
    {u"Password: {password}", u"비밀번호: {password}"},
};

} // namespace

// Sits outside the unnamed namespace, unlike the array, so other files can link to it. It takes no
// language or key: the caller gets all the Korean rows, English halves included, and has to pick
// the row and fill in values such as {n} or {reason} itself. The rows come in the order written
// above, where headings such as Orders and Menu occur twice, so look through the whole table
// before adding a text.
TextRows koreanTexts()
{
    // The array converts to TextRows here with its length taken from its type, so a row can be
    // added or removed without updating a count. kRows has static storage duration, so it outlives
    // this call and anything that refers to its rows stays valid until the program ends.
    return kRows;
}

} // namespace ostrel
