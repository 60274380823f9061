#include "host/ui/texts/tables/foreign_texts.h"

namespace ostrel {

namespace {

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
    // Printed tickets
    {u"BILL", u"계산서"},
    {u"TOTAL", u"합계"},
    {u"TEST PRINT", u"테스트 인쇄"},
};

} // namespace

TextRows koreanTexts()
{
    return kRows;
}

} // namespace ostrel
