/*
 * Turns the text of a condition or an ordering into fresh SQL by recursive descent. A Scanner
 * hands out tokens from the front of the text, and ConditionParser writes the SQL as it goes,
 * putting a placeholder where a literal stood and appending its value in the same order. Column
 * names are looked up in the table rather than copied from the text. parseOrdering uses the same
 * Scanner without the parser.
 */
#include "server/game/condition.h"

#include <algorithm>

#include "server/game/bad_request.h"
#include "server/game/request_text.h"

namespace dashlings::server {
namespace {

// The outermost condition is level 0, so eight parentheses may be open at once and a ninth is
// refused. This bounds the recursion of condition and term.
constexpr int kMaxNesting = 8;
constexpr std::size_t kMaxComparisons = 32;
constexpr int kMaxOrderColumns = 4;

/// Longest first, so that "<=" is not read as "<".
constexpr std::string_view kOperators[] = {"<=", ">=", "!=", "<>", "=", "<", ">"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char upperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isWordCharacter(char c) {
    return isDigit(c) || c == '_' || (upperCase(c) >= 'A' && upperCase(c) <= 'Z');
}

bool isWildcard(char c) {
    return c == '%' || c == '_';
}

struct QuotedText {
    std::string plain;    ///< With the escapes undone.
    std::string pattern;  ///< For LIKE, with the backslash as its escape.
    bool hasWildcard = false;
};

/// Takes tokens off the front of a text.
class Scanner {
public:
    // Leading blanks go here and later ones in skip, so rest_ starts at a token whenever a method
    // looks at it. Spaces alone count as blanks, and the text must outlive the scanner.
    explicit Scanner(std::string_view text) : rest_(text) { skip(0); }

    bool atEnd() const { return rest_.empty(); }
    bool atText() const { return rest_.starts_with('\''); }

    void expectEnd() const {
        if (!atEnd()) throw BadRequest("unexpected text in a condition or an ordering");
    }

    bool takeSign(std::string_view sign) {
        if (!rest_.starts_with(sign)) return false;
        skip(sign.size());
        return true;
    }

    // Compares the whole run of word characters, so ORDER is not taken for OR. The keyword has to
    // be given in capitals, as the request's side alone is converted.
    bool takeKeyword(std::string_view keyword) {
        return std::ranges::equal(run(isWordCharacter), keyword, {}, upperCase) && !skip(keyword.size()).empty();
    }

    const Column& takeColumn(const Table& table) {
        const bool ticked = takeSign("`");
        const std::string_view name = skip(run(isWordCharacter).size());
        // Bare, a leading digit would make it a number.
        const bool sound = !name.empty() && (ticked ? takeSign("`") : !isDigit(name.front()));
        if (!sound) throw BadRequest("expected a column");
        return table.column(name);
    }

    SqlValue takeNumber() {
        // Takes in letters too, so that 12abc reaches parseDecimal whole instead of being split
        // after 12.
        return parseDecimal(skip(run([](char c) { return isWordCharacter(c) || c == '-' || c == '.'; }).size()));
    }

    QuotedText takeText() {
        if (!atText()) throw BadRequest("expected a text in quotes");
        QuotedText text;
        for (std::size_t i = 1; i < rest_.size(); ++i) {
            if (rest_[i] == '\'') {
                skip(i + 1);
                return text;
            }
            if (rest_[i] == '\\' && i + 1 < rest_.size()) {
                // Keeps the backslash in the pattern and steps to the escaped character, which is
                // then copied without being tested as a quote or a wildcard. So a\_b gives the
                // plain text a_b and no wildcard, while a bare a_b sets hasWildcard.
                text.pattern += rest_[i++];
            } else if (isWildcard(rest_[i])) {
                text.hasWildcard = true;
            }
            text.plain += rest_[i];
            text.pattern += rest_[i];
        }
        throw BadRequest("a text without its closing quote");
    }

private:
    /// The characters at the front that all pass `test`.
    std::string_view run(bool (*test)(char)) const { return {rest_.begin(), std::ranges::find_if_not(rest_, test)}; }

    /// Moves past `count` characters, which it returns, and the blanks behind them.
    std::string_view skip(std::size_t count) {
        const std::string_view skipped = rest_.substr(0, count);
        // With nothing but blanks left the search gives npos, which min turns into the length,
        // leaving rest_ empty.
        rest_.remove_prefix(std::min(rest_.find_first_not_of(' ', count), rest_.size()));
        return skipped;
    }

    std::string_view rest_;
};

/// AND and OR are copied in the order they come, so they bind in SQLite as they did in the request.
class ConditionParser {
public:
    ConditionParser(const Table& table, std::string_view text) : table_(table), scanner_(text) {}

    Condition parse() {
        if (scanner_.atEnd()) return {{"TRUE"}};
        condition(0);
        scanner_.expectEnd();
        // With a = 1 OR b = 2, a matching row may fail either comparison. The list is cleared at
        // the end because write counts it against kMaxComparisons.
        if (hasOr_) comparisons_.clear();
        return {std::move(sql_), std::move(comparisons_)};
    }

private:
    void condition(int nesting) {
        if (nesting > kMaxNesting) throw BadRequest("a condition nested too deeply");
        do {
            term(nesting);
        } while (conjunction());
    }

    bool conjunction() {
        const bool isOr = scanner_.takeKeyword("OR");
        if (!isOr && !scanner_.takeKeyword("AND")) return false;
        sql_.text += isOr ? " OR " : " AND ";
        hasOr_ |= isOr;
        return true;
    }

    void term(int nesting) {
        if (!scanner_.takeSign("(")) return write(comparison());
        sql_.text += '(';
        condition(nesting + 1);
        if (!scanner_.takeSign(")")) throw BadRequest("a parenthesis left open");
        sql_.text += ')';
    }

    Comparison comparison() {
        const Column& column = scanner_.takeColumn(table_);
        if (scanner_.takeKeyword("LIKE")) {
            // The game escapes every wildcard. What is left is equality, which can use the index.
            QuotedText text = scanner_.takeText();
            if (!text.hasWildcard) return {&column, "=", std::move(text.plain)};
            return {&column, "LIKE", std::move(text.pattern)};
        }
        for (const std::string_view operation : kOperators) {
            if (!scanner_.takeSign(operation)) continue;
            return {&column, operation, scanner_.atText() ? scanner_.takeText().plain : scanner_.takeNumber()};
        }
        throw BadRequest("expected a comparison");
    }

    void write(Comparison comparison) {
        if (comparisons_.size() == kMaxComparisons) throw BadRequest("too many comparisons");
        sql_.text += comparison.column->quoted() + ' ' + std::string(comparison.operation) + " ?";
        if (comparison.operation == "LIKE") sql_.text += R"( ESCAPE '\')";
        // Copied, because the next line moves the comparison away.
        sql_.values.push_back(comparison.value);
        comparisons_.push_back(std::move(comparison));
    }

    const Table& table_;
    Scanner scanner_;
    Sql sql_;
    std::vector<Comparison> comparisons_;
    bool hasOr_ = false;
};

}  // namespace

// The comparisons in the result point to the columns that the table handed out, so those must
// outlive it.
Condition parseCondition(const Table& table, std::string_view text) {
    return ConditionParser(table, text).parse();
}

std::string parseOrdering(const Table& table, std::string_view text) {
    Scanner scanner(text);
    std::string ordering;
    for (int count = 1;; ++count) {
        ordering += scanner.takeColumn(table).quoted();
        // ASC is read and left out, being SQL's default.
        if (!scanner.takeKeyword("ASC") && scanner.takeKeyword("DESC")) ordering += " DESC";
        if (!scanner.takeSign(",")) break;
        // Reached after a comma, so four columns pass and a fifth is refused before it is read.
        if (count == kMaxOrderColumns) throw BadRequest("too many columns to order by");
        ordering += ", ";
    }
    scanner.expectEnd();
    return ordering;
}

}  // namespace dashlings::server
