// The example's 10,000 people, made up from tables of given and family names in Latin letters
// and in Japanese, each name once, sorted by reading and divided into sections by initial.
#include "contacts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// Builds the contact list's data once, as plain rows with no window involved. Index numbers drive
// everything: the first 1,200 pair the Japanese tables, the others step through the Latin ones,
// and the same index gives a person their phone number and badge colour. The people are then
// sorted by reading, and only after that are header rows put in wherever the initial changes, so
// the sort has to come first. Nothing is random, so each run gives the same rows.
constexpr std::array LATIN_GIVEN = {
    TEXT("Anna"),   TEXT("Ben"),     TEXT("Carla"),  TEXT("David"),   TEXT("Elena"),   TEXT("Felix"),    TEXT("Grace"),  TEXT("Hugo"),
    TEXT("Ines"),   TEXT("Jonas"),   TEXT("Klara"),  TEXT("Liam"),    TEXT("Maria"),   TEXT("Noah"),     TEXT("Olivia"), TEXT("Paul"),
    TEXT("Quinn"),  TEXT("Rosa"),    TEXT("Samuel"), TEXT("Tara"),    TEXT("Ugo"),     TEXT("Vera"),     TEXT("William"), TEXT("Xavier"),
    TEXT("Yara"),   TEXT("Zoe"),     TEXT("Adam"),   TEXT("Beatriz"), TEXT("Chloé"),   TEXT("Diego"),    TEXT("Emma"),   TEXT("François"),
    TEXT("Greta"),  TEXT("Henrik"),  TEXT("Isabel"), TEXT("Jakob"),   TEXT("Lena"),    TEXT("Marco"),    TEXT("Nina"),   TEXT("Oskar"),
    TEXT("Pablo"),  TEXT("Rafael"),  TEXT("Sofia"),  TEXT("Tomás"),   TEXT("Ulla"),    TEXT("Valentin"), TEXT("Wanda"),  TEXT("Yusuf"),
    TEXT("Zeynep"), TEXT("Astrid"),
};
constexpr std::array LATIN_FAMILY = {
    TEXT("Schmidt"), TEXT("Müller"),  TEXT("Rossi"),    TEXT("García"),    TEXT("Dubois"),    TEXT("Novak"),    TEXT("Jensen"),
    TEXT("Kowalski"), TEXT("Silva"),  TEXT("Smith"),    TEXT("Brown"),     TEXT("Martin"),    TEXT("Bernard"),  TEXT("Fischer"),
    TEXT("Weber"),   TEXT("Meyer"),   TEXT("Wagner"),   TEXT("Becker"),    TEXT("Costa"),     TEXT("Ferrari"),  TEXT("López"),
    TEXT("Martínez"), TEXT("Nielsen"), TEXT("Andersson"), TEXT("Johansson"), TEXT("Virtanen"), TEXT("Horvat"),   TEXT("Popescu"),
    TEXT("Ivanova"), TEXT("Kaya"),    TEXT("Yilmaz"),   TEXT("O'Brien"),   TEXT("Murphy"),    TEXT("Walsh"),    TEXT("Evans"),
    TEXT("Taylor"),  TEXT("Clarke"),  TEXT("Dupont"),   TEXT("Lefèvre"),   TEXT("Moreau"),
};

// Both pointers refer to string literals, so the tables own nothing and need no cleanup.
struct Japanese {
    const WCHAR* written;
    // Sorts the person and picks the section, so it has to begin with a capital A to Z; the
    // written form is what the badge and first line show.
    const WCHAR* reading;
};
constexpr std::array JAPANESE_FAMILY = {
    Japanese{TEXT("佐藤"), TEXT("Sato")},       Japanese{TEXT("鈴木"), TEXT("Suzuki")},    Japanese{TEXT("高橋"), TEXT("Takahashi")},
    Japanese{TEXT("田中"), TEXT("Tanaka")},     Japanese{TEXT("伊藤"), TEXT("Ito")},       Japanese{TEXT("渡辺"), TEXT("Watanabe")},
    Japanese{TEXT("山本"), TEXT("Yamamoto")},   Japanese{TEXT("中村"), TEXT("Nakamura")},  Japanese{TEXT("小林"), TEXT("Kobayashi")},
    Japanese{TEXT("加藤"), TEXT("Kato")},       Japanese{TEXT("吉田"), TEXT("Yoshida")},   Japanese{TEXT("山田"), TEXT("Yamada")},
    Japanese{TEXT("佐々木"), TEXT("Sasaki")},   Japanese{TEXT("山口"), TEXT("Yamaguchi")}, Japanese{TEXT("松本"), TEXT("Matsumoto")},
    Japanese{TEXT("井上"), TEXT("Inoue")},      Japanese{TEXT("木村"), TEXT("Kimura")},    Japanese{TEXT("林"), TEXT("Hayashi")},
    Japanese{TEXT("斎藤"), TEXT("Saito")},      Japanese{TEXT("清水"), TEXT("Shimizu")},   Japanese{TEXT("山崎"), TEXT("Yamazaki")},
    Japanese{TEXT("森"), TEXT("Mori")},         Japanese{TEXT("池田"), TEXT("Ikeda")},     Japanese{TEXT("橋本"), TEXT("Hashimoto")},
    Japanese{TEXT("阿部"), TEXT("Abe")},        Japanese{TEXT("石川"), TEXT("Ishikawa")},  Japanese{TEXT("山下"), TEXT("Yamashita")},
    Japanese{TEXT("中島"), TEXT("Nakajima")},   Japanese{TEXT("石井"), TEXT("Ishii")},     Japanese{TEXT("小川"), TEXT("Ogawa")},
    Japanese{TEXT("前田"), TEXT("Maeda")},      Japanese{TEXT("岡田"), TEXT("Okada")},     Japanese{TEXT("長谷川"), TEXT("Hasegawa")},
    Japanese{TEXT("藤田"), TEXT("Fujita")},     Japanese{TEXT("後藤"), TEXT("Goto")},      Japanese{TEXT("近藤"), TEXT("Kondo")},
    Japanese{TEXT("村上"), TEXT("Murakami")},   Japanese{TEXT("遠藤"), TEXT("Endo")},      Japanese{TEXT("青木"), TEXT("Aoki")},
    Japanese{TEXT("坂本"), TEXT("Sakamoto")},
};
constexpr std::array JAPANESE_GIVEN = {
    Japanese{TEXT("花子"), TEXT("Hanako")},  Japanese{TEXT("太郎"), TEXT("Taro")},    Japanese{TEXT("一郎"), TEXT("Ichiro")},
    Japanese{TEXT("健"), TEXT("Ken")},       Japanese{TEXT("翔太"), TEXT("Shota")},   Japanese{TEXT("陽菜"), TEXT("Hina")},
    Japanese{TEXT("結衣"), TEXT("Yui")},     Japanese{TEXT("大輔"), TEXT("Daisuke")}, Japanese{TEXT("直樹"), TEXT("Naoki")},
    Japanese{TEXT("美咲"), TEXT("Misaki")},  Japanese{TEXT("さくら"), TEXT("Sakura")}, Japanese{TEXT("蓮"), TEXT("Ren")},
    Japanese{TEXT("悠真"), TEXT("Yuma")},    Japanese{TEXT("葵"), TEXT("Aoi")},       Japanese{TEXT("拓也"), TEXT("Takuya")},
    Japanese{TEXT("恵"), TEXT("Megumi")},    Japanese{TEXT("由美"), TEXT("Yumi")},    Japanese{TEXT("誠"), TEXT("Makoto")},
    Japanese{TEXT("亮"), TEXT("Ryo")},       Japanese{TEXT("優子"), TEXT("Yuko")},    Japanese{TEXT("愛"), TEXT("Ai")},
    Japanese{TEXT("彩"), TEXT("Aya")},       Japanese{TEXT("健太"), TEXT("Kenta")},   Japanese{TEXT("真由美"), TEXT("Mayumi")},
    Japanese{TEXT("和也"), TEXT("Kazuya")},  Japanese{TEXT("浩"), TEXT("Hiroshi")},   Japanese{TEXT("明美"), TEXT("Akemi")},
    Japanese{TEXT("隆"), TEXT("Takashi")},   Japanese{TEXT("奈々"), TEXT("Nana")},    Japanese{TEXT("大和"), TEXT("Yamato")},
};

constexpr int JAPANESE_COUNT = int(JAPANESE_FAMILY.size() * JAPANESE_GIVEN.size());  // each once
// 50 given names x 40 family names x 26 middle initials = 52,000. Its prime factors are 2, 5 and
// 13; after resizing a table, check that the stride still shares no factor with the product.
constexpr int LATIN_COMBINATIONS = int(LATIN_GIVEN.size() * LATIN_FAMILY.size()) * 26;
// Steps through the Latin combinations without repeating one: prime to their count.
constexpr int LATIN_STRIDE = 7919;
// 8,800 Latin names are drawn from the 52,000. With more people than combinations the stepping
// would come round again and repeat names.
static_assert(PERSON_COUNT - JAPANESE_COUNT <= LATIN_COMBINATIONS);

// drawPerson writes the initial in white on these, so a new colour must be dark enough to read
// against.
constexpr std::array BADGE_COLOURS = {
    RGB(229, 57, 53),  RGB(216, 27, 96), RGB(142, 36, 170), RGB(57, 73, 171),
    RGB(3, 155, 229),  RGB(0, 137, 123), RGB(67, 160, 71),  RGB(244, 81, 30),
};

// Widens each char to one WCHAR, which is right for ASCII only: a UTF-8 letter of several bytes
// would become several wrong characters.
Text ascii(const char* text) { return Text(text, text + std::char_traits<char>::length(text)); }

// A made-up mobile number, the same for the same person every run.
Text phoneOf(int person, bool japanese) {
    char text[32];
    // Unsigned multiplication wraps by definition, so large indices are fine. Person 1 gives
    // 2654435761; shifted right by 8 and taken modulo 10000 that is 8889, hence "+81
    // 90-8889-0001". The last four digits are the index itself, so they differ among 10,000
    // people.
    const unsigned n = static_cast<unsigned>(person) * 2654435761u;
    if (japanese) {
        std::snprintf(text, sizeof text, "+81 90-%04u-%04u", (n >> 8) % 10000, person % 10000);
    } else {
        std::snprintf(text, sizeof text, "+49 151 %03u %04u", (n >> 8) % 1000, person % 10000);
    }
    return ascii(text);
}

Row person(Text name, Text reading, int index, bool japanese) {
    Row row{false, std::move(name), std::move(reading), phoneOf(index, japanese), TEXT(""), 0};
    // Read from row.name because the parameter has been moved from. One UTF-16 unit is a whole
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
        // Quotient and remainder by 30 visit each pair once: 31 gives family 1 and given 1, "鈴木
        // 太郎", read "Suzuki Taro".
        const Japanese& family = JAPANESE_FAMILY[static_cast<size_t>(i) / JAPANESE_GIVEN.size()];
        const Japanese& given = JAPANESE_GIVEN[static_cast<size_t>(i) % JAPANESE_GIVEN.size()];
        people.push_back(person(Text(family.written) + TEXT(" ") + given.written,
                                Text(family.reading) + TEXT(" ") + given.reading, i, true));
    }
    for (int i = JAPANESE_COUNT; i < PERSON_COUNT; ++i) {
        // Fewer than 52,000 consecutive indices give distinct values of c, which is then split
        // into given name, initial and family. Index 1200 gives 38800: given 0, rest 776, initial
        // 22 (W), family 29, so "Anna W. Kaya".
        const size_t c = static_cast<size_t>((int64_t{i} * LATIN_STRIDE) % LATIN_COMBINATIONS);
        const size_t given = c % LATIN_GIVEN.size();
        const size_t rest = c / LATIN_GIVEN.size();
        const WCHAR initial[] = {static_cast<WCHAR>(u'A' + rest % 26), u'.', 0};
        Text name =
            Text(LATIN_GIVEN[given]) + TEXT(" ") + initial + TEXT(" ") + LATIN_FAMILY[rest / 26];
        // The reading equals the name here, which is how drawPerson knows to show the phone number
        // alone on the second line.
        people.push_back(person(name, name, i, false));
    }
    // Compares code units, not by a locale's rules, so accented letters sort after z. Every
    // reading starts with a plain capital, which keeps each initial's people together.
    std::stable_sort(people.begin(), people.end(),
                     [](const Row& a, const Row& b) { return a.reading < b.reading; });

    std::vector<Row> out;
    out.reserve(people.size() + 26);
    for (Row& p : people) {
        const Text letter = p.reading.substr(0, 1);
        // The first person always gets a header before them, so no person is ever at row 0;
        // deleteRow relies on that when it looks at the row before. A header's reading is its
        // letter, so the comparison works whether the last row is a header or a person.
        if (out.empty() || out.back().reading.substr(0, 1) != letter) {
            out.push_back(Row{true, letter, letter, TEXT(""), TEXT(""), 0});
        }
        // Moved only after the letter has been copied out, since the move may empty p's strings.
        out.push_back(std::move(p));
    }
    return out;
}
