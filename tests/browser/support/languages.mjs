// The nine guest languages with a phone locale each, and dishes named in all of them at the length
// real menus use: long Japanese phrases, Chinese names without spaces, long German compounds.

export const kLanguages = [
  ['en', 'en-US'], ['mn', 'mn-MN'], ['ru', 'ru-RU'], ['zh', 'zh-CN'], ['ko', 'ko-KR'],
  ['ja', 'ja-JP'], ['de', 'de-DE'], ['es', 'es-ES'], ['it', 'it-IT'],
];

const kMains = { en: 'Mains', mn: 'Үндсэн хоол', ru: 'Основные блюда', zh: '主菜', ko: '메인 요리', ja: 'メイン料理', de: 'Hauptgerichte', es: 'Platos principales', it: 'Piatti principali' };
const kDrinks = { en: 'Drinks', mn: 'Ундаа', ru: 'Напитки', zh: '饮品', ko: '음료', ja: 'ドリンク', de: 'Getränke', es: 'Bebidas', it: 'Bevande' };

export const kDishes = [
  {
    category: kMains,
    name: {
      en: 'Charcoal-grilled lamb spare ribs in the house sauce',
      mn: 'Нүүрсэн дээр шарсан хонины хавирга, тусгай соустай',
      ru: 'Бараньи рёбрышки на углях в фирменном соусе',
      zh: '炭烤羊排配秘制孜然酱汁',
      ko: '숯불에 구운 양갈비와 특제 소스',
      ja: 'スペアリブ炭火焼き特製たれ仕立て',
      de: 'Lammrippchen vom Holzkohlegrill mit Hausmarinade',
      es: 'Costillas de cordero a la brasa con salsa de la casa',
      it: "Costine d'agnello alla brace con salsa della casa",
    },
    description: {
      en: 'Slow-grilled over charcoal and brushed with garlic and cumin.',
      ja: '炭火でじっくり焼き上げ、にんにくとクミンのたれを塗りました。',
      zh: '炭火慢烤，刷上蒜香孜然酱。',
      de: 'Langsam über Holzkohle gegrillt, mit Knoblauch und Kreuzkümmel bestrichen.',
    },
    price: 38500,
    allergens: ['gluten', 'sesame', 'mustard'],
  },
  {
    category: kMains,
    name: {
      en: 'Steppe buuz', mn: 'Талын бууз', ru: 'Степные буузы', zh: '手工羊肉蒸饺配蒜香酱', ko: '수제 양고기 찐만두',
      ja: '自家製にんにくソースの羊肉蒸し餃子', de: 'Hammelteigtaschen', es: 'Empanadillas de cordero al vapor', it: 'Ravioli di montone al vapore',
    },
    price: 16500,
    allergens: ['gluten', 'egg'],
  },
  {
    category: kDrinks,
    name: {
      en: 'Sea buckthorn juice', mn: 'Чацарганы шүүс', ru: 'Облепиховый морс', zh: '沙棘果汁', ko: '비타민나무 열매 주스',
      ja: 'シーバックソーンジュース', de: 'Sanddornbeerenschorle', es: 'Zumo de espino amarillo', it: 'Succo di olivello spinoso',
    },
    price: 7500,
    stock: 3,
  },
];

// The words of the dish names above and of the page's own buttons and notices that a line must
// never break inside: Japanese and Chinese are written without spaces, so these are listed rather
// than found.
export const kWords = {
  ja: [
    'スペアリブ', '炭火', '焼き', '特製', 'たれ', '仕立て', '自家製', 'にんにく', 'ソース', '羊肉', '蒸し', '餃子', 'シーバックソーン', 'ジュース',
    '注文', '追加', '送信', 'もう一度', '店員', '呼ぶ', 'お会計', '依頼', '支払う', 'ギフト', '贈る', '受け取る', '結構', 'チップ', '金額', '指定',
    'リクエスト', 'クイズ', '開催中', 'テーブル', '片付け', '子ども', '椅子', '紙ナプキン', '無料',
  ],
  zh: [
    '炭烤', '羊排', '秘制', '孜然', '酱汁', '手工', '羊肉', '蒸饺', '蒜香', '沙棘', '果汁',
    '订单', '加入', '提交', '再点', '呼叫', '服务员', '结账', '立即', '支付', '礼物', '接受', '不用了', '谢谢', '小费', '其他', '金额',
    '点歌', '问答', '进行中', '收拾', '桌子', '儿童', '座椅', '餐巾纸',
  ],
};

// What guests type with no space in it, longer than any phone's line.
export const kUnbroken = 'pleasenoonionsnogarlicnocorianderthankyousomuch';
