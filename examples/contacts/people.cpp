// The example's 10,000 people, made up from tables of given and family names in Latin letters
// and in Japanese, each name once, sorted by reading and divided into sections by initial.
#include "contacts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// Each first letter here is a plain A to Z, accents coming only later in a name, so sections stay
// within 26 letters. A name entered twice would make two people alike.
constexpr std::array LATIN_GIVEN = {
    u"Anna",   u"Ben",     u"Carla",  u"David",   u"Elena",   u"Felix",    u"Grace",  u"Hugo",
    u"Ines",   u"Jonas",   u"Klara",  u"Liam",    u"Maria",   u"Noah",     u"Olivia", u"Paul",
    u"Quinn",  u"Rosa",    u"Samuel", u"Tara",    u"Ugo",     u"Vera",     u"William", u"Xavier",
    u"Yara",   u"Zoe",     u"Adam",   u"Beatriz", u"Chloé",   u"Diego",    u"Emma",   u"François",
    u"Greta",  u"Henrik",  u"Isabel", u"Jakob",   u"Lena",    u"Marco",    u"Nina",   u"Oskar",
    u"Pablo",  u"Rafael",  u"Sofia",  u"Tomás",   u"Ulla",    u"Valentin", u"Wanda",  u"Yusuf",
    u"Zeynep", u"Astrid",
};
constexpr std::array LATIN_FAMILY = {
    u"Schmidt", u"Müller",  u"Rossi",    u"García",    u"Dubois",    u"Novak",    u"Jensen",
    u"Kowalski", u"Silva",  u"Smith",    u"Brown",     u"Martin",    u"Bernard",  u"Fischer",
    u"Weber",   u"Meyer",   u"Wagner",   u"Becker",    u"Costa",     u"Ferrari",  u"López",
    u"Martínez", u"Nielsen", u"Andersson", u"Johansson", u"Virtanen", u"Horvat",   u"Popescu",
    u"Ivanova", u"Kaya",    u"Yilmaz",   u"O'Brien",   u"Murphy",    u"Walsh",    u"Evans",
    u"Taylor",  u"Clarke",  u"Dupont",   u"Lefèvre",   u"Moreau",
};

// One name in both scripts: written is what the list shows, reading is what sorts it and gives its
// section letter.
struct Japanese {
    const char16_t* written;
    const char16_t* reading;
};
constexpr std::array JAPANESE_FAMILY = {
    Japanese{u"佐藤", u"Sato"},       Japanese{u"鈴木", u"Suzuki"},    Japanese{u"高橋", u"Takahashi"},
    Japanese{u"田中", u"Tanaka"},     Japanese{u"伊藤", u"Ito"},       Japanese{u"渡辺", u"Watanabe"},
    Japanese{u"山本", u"Yamamoto"},   Japanese{u"中村", u"Nakamura"},  Japanese{u"小林", u"Kobayashi"},
    Japanese{u"加藤", u"Kato"},       Japanese{u"吉田", u"Yoshida"},   Japanese{u"山田", u"Yamada"},
    Japanese{u"佐々木", u"Sasaki"},   Japanese{u"山口", u"Yamaguchi"}, Japanese{u"松本", u"Matsumoto"},
    Japanese{u"井上", u"Inoue"},      Japanese{u"木村", u"Kimura"},    Japanese{u"林", u"Hayashi"},
    Japanese{u"斎藤", u"Saito"},      Japanese{u"清水", u"Shimizu"},   Japanese{u"山崎", u"Yamazaki"},
    Japanese{u"森", u"Mori"},         Japanese{u"池田", u"Ikeda"},     Japanese{u"橋本", u"Hashimoto"},
    Japanese{u"阿部", u"Abe"},        Japanese{u"石川", u"Ishikawa"},  Japanese{u"山下", u"Yamashita"},
    Japanese{u"中島", u"Nakajima"},   Japanese{u"石井", u"Ishii"},     Japanese{u"小川", u"Ogawa"},
    Japanese{u"前田", u"Maeda"},      Japanese{u"岡田", u"Okada"},     Japanese{u"長谷川", u"Hasegawa"},
    Japanese{u"藤田", u"Fujita"},     Japanese{u"後藤", u"Goto"},      Japanese{u"近藤", u"Kondo"},
    Japanese{u"村上", u"Murakami"},   Japanese{u"遠藤", u"Endo"},      Japanese{u"青木", u"Aoki"},
    Japanese{u"坂本", u"Sakamoto"},
};
constexpr std::array JAPANESE_GIVEN = {
    Japanese{u"花子", u"Hanako"},  Japanese{u"太郎", u"Taro"},    Japanese{u"一郎", u"Ichiro"},
    Japanese{u"健", u"Ken"},       Japanese{u"翔太", u"Shota"},   Japanese{u"陽菜", u"Hina"},
    Japanese{u"結衣", u"Yui"},     Japanese{u"大輔", u"Daisuke"}, Japanese{u"直樹", u"Naoki"},
    Japanese{u"美咲", u"Misaki"},  Japanese{u"さくら", u"Sakura"}, Japanese{u"蓮", u"Ren"},
    Japanese{u"悠真", u"Yuma"},    Japanese{u"葵", u"Aoi"},       Japanese{u"拓也", u"Takuya"},
    Japanese{u"恵", u"Megumi"},    Japanese{u"由美", u"Yumi"},    Japanese{u"誠", u"Makoto"},
    Japanese{u"亮", u"Ryo"},       Japanese{u"優子", u"Yuko"},    Japanese{u"愛", u"Ai"},
    Japanese{u"彩", u"Aya"},       Japanese{u"健太", u"Kenta"},   Japanese{u"真由美", u"Mayumi"},
    Japanese{u"和也", u"Kazuya"},  Japanese{u"浩", u"Hiroshi"},   Japanese{u"明美", u"Akemi"},
    Japanese{u"隆", u"Takashi"},   Japanese{u"奈々", u"Nana"},    Japanese{u"大和", u"Yamato"},
};

// 40 family names by 30 given names, so 1,200 people, numbered 0 to 1199.
constexpr int JAPANESE_COUNT = int(JAPANESE_FAMILY.size() * JAPANESE_GIVEN.size());  // each once
// 50 given names, 40 family names and a middle initial from A to Z: 52,000. Resizing a table
// changes this product, which must go on sharing no factor with LATIN_STRIDE.
constexpr int LATIN_COMBINATIONS = int(LATIN_GIVEN.size() * LATIN_FAMILY.size()) * 26;
// Steps through the Latin combinations without repeating one: prime to their count.
constexpr int LATIN_STRIDE = 7919;
// The 8,800 Latin people must fit into one round of the combinations; past 52,000 steps the names
// would start again.
static_assert(PERSON_COUNT - JAPANESE_COUNT <= LATIN_COMBINATIONS);

constexpr std::array BADGE_COLOURS = {
    RGB(229, 57, 53),  RGB(216, 27, 96), RGB(142, 36, 170), RGB(57, 73, 171),
    RGB(3, 155, 229),  RGB(0, 137, 123), RGB(67, 160, 71),  RGB(244, 81, 30),
};

// Widens each char to one UTF-16 unit, which is right only for 7-bit text such as the phone
// formats below.
std::u16string ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// A made-up mobile number, the same for the same person every run.
std::u16string phoneOf(int person, bool japanese) {
    char text[32];
    // Unsigned, so the product wraps modulo 2^32 instead of overflowing. Person 1 gives
    // 2654435761, and shifted right by 8 and taken modulo 10000 that is 8889: "+81 90-8889-0001".
    // The last four digits are the person's own number, which keeps the phones distinct.
    const unsigned n = static_cast<unsigned>(person) * 2654435761u;
    if (japanese) {
        std::snprintf(text, sizeof text, "+81 90-%04u-%04u", (n >> 8) % 10000, person % 10000);
    } else {
        std::snprintf(text, sizeof text, "+49 151 %03u %04u", (n >> 8) % 1000, person % 10000);
    }
    return ascii(text);
}

// index is the number before sorting; phone and badge colour hang on it, not on the row's place in
// the list.
Row person(std::u16string name, std::u16string reading, int index, bool japanese) {
    Row row{false, std::move(name), std::move(reading), phoneOf(index, japanese), u"", 0};
    // Read from row.name, since the parameter has been moved from. One UTF-16 unit is a whole
    // character for the names in these tables.
    row.badge = row.name.substr(0, 1);
    row.badgeColour = BADGE_COLOURS[static_cast<size_t>(index) % BADGE_COLOURS.size()];
    return row;
}

}  // namespace

std::vector<Row> makeRows() {
    std::vector<Row> people;
    people.reserve(PERSON_COUNT);
    for (int i = 0; i < JAPANESE_COUNT; ++i) {
        // The quotient picks the family name and the remainder the given name, so each pair comes
        // up once: 31 gives family 1 and given 1, "Suzuki Taro".
        const Japanese& family = JAPANESE_FAMILY[static_cast<size_t>(i) / JAPANESE_GIVEN.size()];
        const Japanese& given = JAPANESE_GIVEN[static_cast<size_t>(i) % JAPANESE_GIVEN.size()];
        people.push_back(person(std::u16string(family.written) + u" " + given.written,
                                std::u16string(family.reading) + u" " + given.reading, i, true));
    }
    for (int i = JAPANESE_COUNT; i < PERSON_COUNT; ++i) {
        // Person 1200 gives 9,502,800 modulo 52,000 = 38,800. That splits into given name 0 and
        // rest 776, then initial 22 (W) and family name 29: "Anna W. Kaya".
        const size_t c = static_cast<size_t>((int64_t{i} * LATIN_STRIDE) % LATIN_COMBINATIONS);
        const size_t given = c % LATIN_GIVEN.size();
        const size_t rest = c / LATIN_GIVEN.size();
        const char16_t initial[] = {static_cast<char16_t>(u'A' + rest % 26), u'.', 0};
        std::u16string name =
            std::u16string(LATIN_GIVEN[given]) + u" " + initial + u" " + LATIN_FAMILY[rest / 26];
        // Reading and name are equal here, which is how the drawing and the detail box know to
        // leave the reading out.
        people.push_back(person(name, name, i, false));
    }
    // Compares UTF-16 units, not by a language's rules: "Anna A. Müller" comes after "Anna A.
    // Murphy". Japanese people sort by family name, Latin ones by given name.
    std::stable_sort(people.begin(), people.end(),
                     [](const Row& a, const Row& b) { return a.reading < b.reading; });

    std::vector<Row> out;
    // Room for a header per letter.
    out.reserve(people.size() + 26);
    for (Row& p : people) {
        const std::u16string letter = p.reading.substr(0, 1);
        // Needs the sorted order, in which a letter's people are adjacent; unsorted, a letter
        // would get several headers. The header's reading is its letter, so it compares like a
        // person's.
        if (out.empty() || out.back().reading.substr(0, 1) != letter) {
            out.push_back(Row{true, letter, letter, u"", u"", 0});
        }
        // The letter was copied above, before this move empties p.
        out.push_back(std::move(p));
    }
    return out;
}
