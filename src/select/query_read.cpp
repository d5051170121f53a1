// Reading query files: the blocks of a file, and the conditions of one.
#include <algorithm>
#include <optional>
#include <string_view>

#include "db/workspace.h"
#include "devices/output_channel.h"
#include "platform/text_reader.h"
#include "select/condition_commands.h"
#include "select/condition_fields.h"
#include "select/condition_list.h"
#include "select/condition_values.h"
#include "select/operators.h"
#include "select/query_file.h"
#include "select/selection_state.h"
#include "ui/text_utils.h"

namespace qx::select {

namespace {

// The next word of s (leading blanks skipped); s keeps what follows it.
std::string takeWord(std::string_view& s) {
    // Where no blank or no word is found, min() turns npos into s.size(), so an empty or all-blank
    // s yields an empty word and ends up empty. From "IF AGE" the word is "IF" and " AGE" stays
    // for the next call. Only the blank separates words, not a tab.
    const std::size_t start = std::min(s.find_first_not_of(' '), s.size());
    const std::size_t end = std::min(s.find(' ', start), s.size());
    std::string word(s.substr(start, end - start));
    s.remove_prefix(end);
    return word;
}

bool isFamily(int questionType, TypeFamily a, TypeFamily b) {
    const TypeFamily f = typeFamily(questionType);
    return f == a || f == b;
}

// One condition of a block while its lines are read.
struct PendingCondition {
    // Filled by startCondition() and by each "&" line after it; the value is settled only in
    // finish(), once no more operand words can follow.
    SelectCondition condition;
    std::vector<Response> responses;  // choice questions
    std::string operand;              // other types: the words as read
    std::size_t line = 0;
    bool choice = false;

    // Called for the rest of the condition line and again for each continuation, so operands add
    // up. The blank after each piece keeps words of different lines apart: "1 2" followed by "& 3"
    // gives "1 2 3 ".
    void addOperand(std::string_view words) {
        if (!choice) {
            operand += ui::trimRight(ui::trimLeft(std::string(words))) + " ";
            return;
        }
        // Each word names a response by its short label, in any case; a
        // label used twice names the next response that carries it.
        for (const std::string& word : blankWords(words)) {
            const std::string key = ui::upperCase(word);
            for (const Response& r : responses) {
                const char code = static_cast<char>(static_cast<unsigned char>(r.ordinal));
                // Passing over codes already in the value is what lets a repeated label move on:
                // with labels A, B, A on ordinals 1, 2, 3, the words "A A" add code 1, then code
                // 3.
                if (ui::upperCase(r.label) != key || condition.value.find(code) != std::string::npos) continue;
                condition.value += code;
                break;
            }
        }
    }
    // False when the collected operand does not suit the question type and operator. The response
    // count passed on is 0 for types other than choice, whose responses are never filled.
    bool finish() {
        if (!choice) condition.value = operand;
        return normaliseValue(condition.questionType, condition.op, static_cast<int>(responses.size()),
                              condition.value);
    }
};

// Reads one block in one pass. A condition stays in pending_ until the next line that is neither
// blank nor a continuation, or the block's end, because "&" lines may still extend it; then it
// moves to read_. Nothing resets these members at the start of read(), so each block needs a new
// reader, and the file and handle must outlive it.
class BlockReader {
public:
    BlockReader(const QueryFile& file, const db::DatabaseHandle& handle) : file_(file), handle_(handle) {}

    // Assigns out only when the whole block was read; after a failure the caller's conditions are
    // as they were.
    QueryLoad read(const QueryBlock& block, std::vector<SelectCondition>& out) {
        for (std::size_t i = block.header + 1; i < block.end; ++i) {
            const std::string text = ui::trimLeft(file_.lines[i]);
            if (ui::isBlank(text)) continue;
            // A continuation needs an open condition: one directly after the header or after a
            // NOTIF line, which leaves nothing pending, is a bad line. Blank lines in between do
            // no harm.
            if (text[0] == '&') {
                if (!pending_) return fail(i);
                pending_->addOperand(std::string_view(text).substr(1));
                continue;
            }
            // A bad operand is reported at the line where its condition began, not at the line
            // that closed it. finishPending() leaves pending_ set when it fails, so its line can
            // still be read here.
            if (!finishPending()) return fail(pending_->line);
            // startCondition() has already filled failed_, with BadLine or TooMany.
            if (!startCondition(text, i)) return failed_;
        }
        // The last condition has no following line to close it, so it is closed here.
        if (!finishPending()) return fail(pending_->line);
        out = read_;
        return {};
    }

private:
    QueryLoad fail(std::size_t i, SelectResult r = SelectResult::BadLine) {
        failed_ = {r, file_.lines[i], static_cast<int>(i) + 1};
        return failed_;
    }
    bool refuse(std::size_t i) {
        fail(i);
        return false;
    }
    bool finishPending() {
        if (!pending_) return true;
        if (!pending_->finish()) return false;
        read_.push_back(pending_->condition);
        pending_.reset();
        return true;
    }
    // Asked before a condition is begun. The one before it is already in read_ by then, so the
    // size counts all conditions kept so far, NOTIF included.
    bool room(std::size_t i) {
        if (read_.size() < static_cast<std::size_t>(ConditionList::MaxConditions)) return true;
        fail(i, SelectResult::TooMany);
        return false;
    }

    // Takes combination, field and operator off the front of the line in that order; what remains
    // is the operand. False means failed_ is filled and reading must stop.
    bool startCondition(const std::string& text, std::size_t i) {
        std::string_view rest(text);
        const std::string word = ui::upperCase(takeWord(rest));
        Combination combination;
        if (word == "NOTIF") combination = Combination::NotIf;
        else if (word == "IF") combination = Combination::If;
        else if (word == "ANDIF") combination = Combination::AndIf;
        else if (word == "ORIF") combination = Combination::OrIf;
        else return refuse(i);

        if (combination == Combination::NotIf) {
            // As in the menu: NOT needs a selection to turn round.
            if (read_.empty()) return refuse(i);
            if (!room(i)) return false;
            // NOTIF has no field and no operand to wait for, so it goes straight into read_
            // instead of through pending_.
            read_.push_back(notIfCondition());
            return true;
        }
        // IF begins a new selection, so the conditions before it in the block are dropped, though
        // each still had to be readable. Clearing comes before the room check, so an IF is
        // accepted even after a full list.
        if (combination == Combination::If) read_.clear();
        if (!room(i)) return false;

        const int fieldIndex = fieldNamed(handle_, takeWord(rest));
        const db::FieldDef* field = conditionField(handle_, fieldIndex);
        const int op = operatorNamed(takeWord(rest));
        // The null test must come first, since the last test reads the question type through
        // field.
        if (!field || op == OpNone || !operatorAllowed(field->questionType, op)) return refuse(i);

        PendingCondition p;
        // The question type comes from the database the query is read for, as the file's lines do
        // not carry one.
        p.condition = {fieldIndex, combination, op, field->questionType, ""};
        p.line = i;
        p.choice = isFamily(field->questionType, TypeFamily::Choice, TypeFamily::AllThatApply);
        if (p.choice) {
            // The responses must be there before addOperand() runs, because it matches the words
            // against their labels.
            p.responses = fieldResponses(*field);
            if (p.responses.empty()) return refuse(i);
        }
        p.addOperand(rest);
        pending_ = std::move(p);
        return true;
    }

    const QueryFile& file_;
    const db::DatabaseHandle& handle_;
    std::vector<SelectCondition> read_;
    std::optional<PendingCondition> pending_;
    QueryLoad failed_;
};

}  // namespace

QueryFile parseQueryText(std::vector<std::string> lines) {
    QueryFile file;
    file.lines = std::move(lines);
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        std::string_view rest(file.lines[i]);
        if (ui::upperCase(takeWord(rest)) != "QUERY") continue;
        if (!file.blocks.empty()) file.blocks.back().end = i;
        QueryBlock block;
        block.name = takeWord(rest);
        if (block.name.empty()) block.name = "query";
        block.documentation = ui::trimLeft(std::string(rest));
        if (block.documentation.size() > QueryDocumentationLength) block.documentation.resize(QueryDocumentationLength);
        block.header = i;
        block.end = file.lines.size();
        file.blocks.push_back(std::move(block));
    }
    return file;
}

// Sets out only on Done; on the other results the caller's file stays as it was.
SelectResult readQueryFile(const std::string& fileName, QueryFile& out) {
    platform::TextReader reader;
    if (!devices::openSharedText(fileName, reader)) return SelectResult::ReadError;
    std::vector<std::string> lines;
    std::string line;
    while (reader.readLine(line)) lines.push_back(line);
    // The loop ends both at the end of the file and on a read error; the error code tells them
    // apart, so that a partly read file is not taken for a whole one.
    const int error = reader.error();
    reader.close();
    if (error != 0) {
        devices::reportIoError(error, fileName);
        return SelectResult::ReadError;
    }
    QueryFile file = parseQueryText(std::move(lines));
    if (file.blocks.empty()) return SelectResult::NoQueries;
    out = std::move(file);
    return SelectResult::Done;
}

QueryLoad readQueryConditions(const QueryFile& file, std::size_t block, const db::DatabaseHandle& handle,
                              std::vector<SelectCondition>& out) {
    if (block >= file.blocks.size()) return {SelectResult::NoQueries, "", 0};
    return BlockReader(file, handle).read(file.blocks[block], out);
}

// Reads into a local list first, so the conditions in force are replaced only after the whole
// block proved readable. With no cases loaded, or a block number beyond the file, the list is left
// alone.
QueryLoad loadQuery(const QueryFile& file, std::size_t block) {
    const db::DatabaseHandle& handle = db::workspace().main;
    if (!handle.isOpen || !handle.casesLoaded) return {SelectResult::NoCases, "", 0};
    std::vector<SelectCondition> conditions;
    QueryLoad load = readQueryConditions(file, block, handle, conditions);
    if (load.result != SelectResult::Done) {
        // The list was given up when the block began to be read: none is
        // left in force, while the cases keep the selection they had.
        if (block < file.blocks.size()) emptyConditionList();
        return load;
    }
    load.result = replaceConditions(conditions);
    return load;
}

}  // namespace qx::select
