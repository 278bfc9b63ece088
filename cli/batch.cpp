#include "cli/batch.h"

#include <CLI/CLI.hpp>

#include <cstring>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/analysis_json.h"
#include "cli/session_analysis.h"
#include "cli/calc_session.h"
#include "cli/exit_status.h"
#include "cli/json_line.h"
#include "res/resource_ids.h"

namespace quandel {

namespace {

using Json = nlohmann::ordered_json;

// The result object of one design, written straight into `out`: the same bytes as the front end's JSON
// object dumped without indentation.
void AppendResult(CalcSession& session, const analysis::AnalysisOptions* analysisOptions, std::string& out) {
  // Every field's name, quoted, with its colon (and the comma before it), written once.
  struct Keyed {
    std::string key;
    std::string DesignSheet::*text;
    int DesignSheet::*integer;
  };
  static const std::vector<Keyed> kFields = [] {
    std::vector<Keyed> fields;
    for (const TextFieldInfo& field : TextFields()) fields.push_back({"", field.member, nullptr});
    for (const IntFieldInfo& field : IntFields()) fields.push_back({"", nullptr, field.member});
    size_t i = 0;
    for (const TextFieldInfo& field : TextFields()) AppendJsonString(fields[i++].key, field.name);
    for (const IntFieldInfo& field : IntFields()) AppendJsonString(fields[i++].key, field.name);
    for (size_t k = 0; k < fields.size(); ++k) fields[k].key = (k == 0 ? "" : ",") + fields[k].key + ":";
    return fields;
  }();
  const DesignSheet& sheet = session.dialog();
  out += "{\"fields\":{";
  for (const Keyed& field : kFields) {
    out += field.key;
    if (field.text != nullptr)
      AppendJsonStringCp1251(out, sheet.*field.text);
    else
      out += std::to_string(sheet.*field.integer);
  }
  bool first = true;
  out += "},\"messages\":[";
  for (const RecordedMessage& message : session.Messages()) {
    if (!first) out += ',';
    first = false;
    out += "{\"caption\":";
    AppendJsonStringCp1251(out, message.caption);
    out += ",\"text\":";
    AppendJsonStringCp1251(out, message.text);
    out += '}';
  }
  out += "],\"refreshed\":";
  out += session.Refreshed() ? "true" : "false";
  out += ",\"tooltip\":";
  AppendJsonStringCp1251(out, session.controls().GetToolText(IDC_AL));
  if (analysisOptions != nullptr) {
    out += ",\"analysis\":";
    AppendAnalysisJson(AnalysisOfSession(session, *analysisOptions), out);
  }
  out += '}';
}

void AppendError(std::string message, std::string& out) {
  out += Json{{"error", std::move(message)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

class BatchRunner {
 public:
  explicit BatchRunner(const analysis::AnalysisOptions* analysis) : analysis_(analysis) {}

  // One line: an object of field names to values, run on a fresh design sheet; its answer is appended.
  // Whatever the line holds, the answer is its result or its error.
  void Run(std::string_view line, std::string& out) {
    const std::size_t answerBegins = out.size();
    try {
      RunLine(line, out);
    } catch (const std::exception& e) {
      out.resize(answerBegins);
      AppendError(std::string("this line could not be run: ") + e.what(), out);
    }
  }

 private:
  void RunLine(std::string_view line, std::string& out) {
    if (ReadFlatObject(line, members_)) {
      session_.ResetStarted();
      for (const auto& [name, value] : members_) {
        if (!session_.SetField(name, value, problem_)) return AppendError(problem_, out);
      }
    } else if (!RunWithFullParser(line, out)) {
      return;
    }
    session_.PressCalculate();
    AppendResult(session_, analysis_, out);
  }

  // Lines the fast reader leaves alone: escapes, fractions, duplicate names, errors. false when the line
  // was answered with an error.
  bool RunWithFullParser(std::string_view line, std::string& out) {
    Json input;
    try {
      input = Json::parse(line);
    } catch (const Json::parse_error& e) {
      AppendError(std::string("malformed JSON: ") + e.what(), out);
      return false;
    } catch (const Json::exception& e) {  // a number beyond the range of a double, among others
      AppendError(std::string("bad value: ") + e.what(), out);
      return false;
    }
    if (!input.is_object()) {
      AppendError("each line must be a JSON object of field names to values", out);
      return false;
    }
    session_.ResetStarted();
    for (const auto& [name, value] : input.items()) {
      std::string text;
      if (value.is_string()) {
        text = value.get<std::string>();
      } else if (value.is_number()) {
        text = value.dump();  // a text field given as a number takes the number's JSON text
      } else {
        AppendError("field '" + name + "' must be a string or a number", out);
        return false;
      }
      if (!session_.SetField(name, text, problem_)) {
        AppendError(problem_, out);
        return false;
      }
    }
    return true;
  }

  const analysis::AnalysisOptions* analysis_;
  CalcSession session_;  // one session, reset to a fresh sheet for every line
  std::vector<std::pair<std::string_view, std::string_view>> members_;
  std::string problem_;
};

}  // namespace

LineReader::LineReader(std::istream& in) : in_(in), chunk_(kChunkBytes) {}

bool LineReader::Refill() {
  begin_ = 0;
  end_ = static_cast<std::size_t>(in_.rdbuf()->sgetn(chunk_.data(), static_cast<std::streamsize>(chunk_.size())));
  return end_ > 0;
}

LineReader::Line LineReader::Next() {
  spanning_.clear();
  bool started = false, tooLong = false;
  for (;;) {
    if (begin_ == end_ && !Refill()) {
      if (!started) return {Line::kEnd, {}};
      return tooLong ? Line{Line::kTooLong, {}} : Line{Line::kRead, spanning_};
    }
    started = true;
    const char* from = chunk_.data() + begin_;
    const std::size_t available = end_ - begin_;
    const char* newline = static_cast<const char*>(std::memchr(from, '\n', available));
    const std::size_t length = newline != nullptr ? static_cast<std::size_t>(newline - from) : available;
    begin_ += length + (newline != nullptr ? 1 : 0);
    if (!tooLong) {
      if (spanning_.size() + length > kMaxLineBytes) {
        tooLong = true;  // read past from here on, never held
        spanning_.clear();
      } else if (newline != nullptr && spanning_.empty()) {
        return {Line::kRead, std::string_view(from, length)};  // the whole line in the chunk
      } else {
        spanning_.append(from, length);
      }
    }
    if (newline != nullptr) return tooLong ? Line{Line::kTooLong, {}} : Line{Line::kRead, spanning_};
  }
}

int RunBatch(std::istream& in, std::ostream& out, const analysis::AnalysisOptions* analysis) {
  constexpr std::size_t kFlushSize = 1 << 16;
  std::string buffer;
  BatchRunner runner(analysis);
  LineReader reader(in);
  for (LineReader::Line line = reader.Next(); line.end != LineReader::Line::kEnd; line = reader.Next()) {
    std::string_view text = line.text;
    if (line.end == LineReader::Line::kTooLong) {
      AppendError("line longer than " + std::to_string(kMaxLineBytes) + " bytes (1 MiB): not read", buffer);
    } else {
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      if (text.find_first_not_of(" \t") == std::string_view::npos) continue;
      runner.Run(text, buffer);
    }
    buffer += '\n';
    if (buffer.size() >= kFlushSize) {
      out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      buffer.clear();
      if (!out) return kExitStopped;  // the answers cannot be written: no point in running more
    }
  }
  out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  out.flush();
  return out ? kExitCompleted : kExitStopped;
}

namespace {

class BatchCommand : public Command {
 public:
  const char* Name() const override { return "--batch"; }
  void AddOptions(CLI::App& app) override {
    option_ = app.add_option("--batch", file_,
                             "run JSON Lines (FILE or standard input): one design per line, one JSON object out")
                  ->expected(0, 1);
  }
  bool Asked() const override { return option_->count() > 0; }
  int Run(const CommandContext& context) override {
    if (file_.empty() || file_ == "-") return RunBatch(std::cin, context.out, context.analysis);
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
      context.err << "quandel-calc: cannot open '" << file_ << "'\n";
      return kExitUsage;
    }
    return RunBatch(in, context.out, context.analysis);
  }

 private:
  CLI::Option* option_ = nullptr;
  std::string file_;
};

}  // namespace

std::unique_ptr<Command> MakeBatchCommand() { return std::make_unique<BatchCommand>(); }

}  // namespace quandel
