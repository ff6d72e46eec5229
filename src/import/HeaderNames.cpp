// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/HeaderNames.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "data/TextFields.h"
#include "import/DateReading.h"

namespace quorvane {
namespace {

// The words of a name, lowered: runs of letters (a camel-case hump starts a word), runs of
// digits, and '#' on its own. Anything else only separates. A name has few words; more are
// not looked at.
struct Words {
    static constexpr std::size_t Max = 8;
    static constexpr std::size_t Length = 16;
    std::array<std::array<char, Length>, Max> text{};
    // The full length, which may pass Length although only Length characters are stored, so
    // reading a word has to clip it.
    std::array<std::size_t, Max> length{};
    std::size_t count = 0;

    std::string_view operator[](std::size_t i) const { return {text[i].data(), std::min(length[i], Length)}; }
    // The first character is enough, since wordsOf never mixes digits and letters in one word.
    bool digits(std::size_t i) const { return length[i] > 0 && isDigit(text[i][0]); }
};

// "Ball#2" gives ball, # and 2. "DRAWDate" stays the one word drawdate, as its second D follows a
// capital.
Words wordsOf(std::string_view name) {
    Words w;
    std::size_t i = 0;
    while (i < name.size() && w.count < Words::Max) {
        const char c = name[i];
        auto& out = w.text[w.count];
        std::size_t n = 0;
        std::size_t end = i + 1;
        if (isDigit(c)) {
            while (end < name.size() && isDigit(name[end])) ++end;
            n = end - i;
            for (std::size_t k = 0; k < std::min(n, Words::Length); ++k) out[k] = name[i + k];
        } else if (FoldedLetter l = foldedLetterAt(name, i); l.bytes > 0) {
            // "WB1", "DrawDate", "NUMBERS": a hump is a capital after a small letter.
            bool previousUpper = l.upper;
            // end starts at i and grows by l.bytes, as a letter may take several bytes while its
            // folded form is stored as one character.
            for (end = i; l.bytes > 0; ) {
                if (n < Words::Length) out[n] = l.folded;
                ++n;
                end += l.bytes;
                if (end >= name.size()) break;
                l = foldedLetterAt(name, end);
                if (l.upper && !previousUpper) break;
                previousUpper = l.upper;
            }
        } else if (c == '#') {
            out[0] = '#';
            n = 1;
        } else {
            ++i;
            continue;
        }
        w.length[w.count++] = n;
        i = end;
    }
    return w;
}

// A prefix catches compounds: power matches powerball, multipl matches multiplier.
bool startsWithAny(std::string_view word, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return word.starts_with(p); });
}

bool isAny(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Words that may stand beside a place in the name of one of the five numbers.
bool numberWord(std::string_view w) {
    return isAny(w, {"ball", "balls", "number", "numbers", "results", "num", "no", "n", "nr", "nbr", "#", "wb", "winning", "drawn",
                     "main", "white", "b", "pick", "result", "draw",
                     // German, French, Spanish, Italian, Dutch, Portuguese
                     "zahl", "zahlen", "gewinnzahlen", "nummer", "boule", "boules", "numero", "numeros", "numeri", "bola",
                     "bolas", "getal", "getallen", "bal", "ballen", "resultados", "risultati", "resultats"});
}

// Shares draw, number, no, n and # with numberWord; roleOfHeader tells the two apart by a digit or
// a plural: "Draw 1" is a number, "Draw Number" a counter.
bool counterWord(std::string_view w) {
    return isAny(w, {"draw", "draws", "number", "no", "nr", "num", "nbr", "id", "#", "index", "game", "seq",
                     "sequence", "count", "counter", "n", "ziehung", "tirage", "sorteo", "estrazione", "trekking",
                     "concurso", "nummer", "numero", "nro"});
}

}  // namespace

// The first role that fits is returned, so the order of the tests is the rule: bonus and money
// words outrank a date, a date outranks a weekday, and only a name free of these is judged by its
// digits and its word lists.
HeaderRole roleOfHeader(std::string_view name) {
    const Words w = wordsOf(name);
    if (w.count == 0) return {};
    bool anyDigits = false, allNumberWords = true, allCounterWords = true, plural = false;
    int place = 0;
    for (std::size_t i = 0; i < w.count; ++i) {
        const std::string_view word = w[i];
        if (startsWithAny(word, {"bonus", "extra", "special", "power", "mega", "plus", "supp", "multipl", "cash",
                                 "lucky", "star", "joker", "zusatz", "superzahl", "compl", "reinteg", "jolly",
                                 "estrell", "etoile", "ster"})) {
            return {ColumnRole::Bonus, 0};
        }
        // gewinn is compared whole, because as a prefix it would claim gewinnzahlen, which means
        // the numbers; likewise winner leaves winning to the number words.
        if (startsWithAny(word, {"jackpot", "prize", "payout", "winner", "sales", "amount", "rollover", "estimat",
                                 "dividend", "pool", "payoff", "odds", "gewinne", "gewinnsum", "gewinnquot", "quote",
                                 "premio", "gain", "prix", "prijs", "montant", "importe", "bote", "vincit", "ganhador",
                                 "ganador", "gagnant"}) ||
            word == "gewinn") {
            return {ColumnRole::Money, 0};
        }
    }
    // A loop of its own, so that a date word anywhere wins: "Day Date" is a date although day
    // comes first. date is sought inside words, which also finds it in drawdate.
    for (std::size_t i = 0; i < w.count; ++i) {
        if (w[i].find("date") != std::string_view::npos || isAny(w[i], {"datum", "fecha", "data"})) {
            return {ColumnRole::Date, 0};
        }
    }
    for (std::size_t i = 0; i < w.count; ++i) {
        const std::string_view word = w[i];
        // The short words count only in names of up to three words, such as "Day of Week".
        if (isAny(word, {"weekday", "dow", "wochentag", "weekdag"}) ||
            (isAny(word, {"day", "tag", "jour", "dia", "giorno", "dag"}) && w.count <= 3)) {
            return {ColumnRole::Weekday, 0};
        }
        if (w.digits(i)) {
            anyDigits = true;
            // "Ball 05" gives 5 and "Ball 12" gives 12; more than two digits, or a second run
            // after a place was found, gives 1000, which the range test below refuses.
            place = word.size() <= 2 && place == 0 ? (word.size() == 1 ? word[0] - '0' : (word[0] - '0') * 10 + word[1] - '0')
                                                  : 1000;
            continue;
        }
        allNumberWords = allNumberWords && numberWord(word);
        allCounterWords = allCounterWords && counterWord(word);
        // "Winning" beside another word counts as plural, so "Winning Number" is taken for the
        // field of all the numbers; alone it does not.
        plural = plural || isAny(word, {"numbers", "results", "result", "balls", "zahlen", "gewinnzahlen", "boules", "numeros",
                                        "numeri", "bolas", "getallen", "ballen", "resultados", "risultati", "resultats"}) ||
                 (word == "winning" && w.count > 1);
    }
    if (anyDigits) {
        // "Ball 1", "N1", "#1", "1": one place among the words of a number.
        if (allNumberWords && place >= 1 && place < 100) return {ColumnRole::Number, place};
        // "Game 1" ends here: game is no number word, and a name with digits is never tried as a
        // counter.
        return {};
    }
    if (allNumberWords && plural) return {ColumnRole::Numbers, 0};
    if (allCounterWords) return {ColumnRole::Counter, 0};
    return {};
}

std::string_view roleName(ColumnRole role) {
    switch (role) {
    case ColumnRole::Unknown: return "";
    case ColumnRole::Date: return "a date";
    case ColumnRole::Number: return "a number";
    case ColumnRole::Numbers: return "the numbers";
    case ColumnRole::Bonus: return "a bonus or extra number";
    case ColumnRole::Money: return "a prize or count";
    case ColumnRole::Counter: return "a counter";
    case ColumnRole::Weekday: return "a weekday";
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // when a new role has no case.
    return "";
}

}  // namespace quorvane
