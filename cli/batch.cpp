#include "cli/batch.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/session_analysis.h"
#include "cli/calc_session.h"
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
    out += AnalysisJsonOfSession(session, *analysisOptions).dump(-1, ' ', false, Json::error_handler_t::replace);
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
  void Run(std::string_view line, std::string& out) {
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

 private:
  // Lines the fast reader leaves alone: escapes, fractions, duplicate names, errors. false when the line
  // was answered with an error.
  bool RunWithFullParser(std::string_view line, std::string& out) {
    Json input;
    try {
      input = Json::parse(line);
    } catch (const Json::parse_error& e) {
      AppendError(std::string("malformed JSON: ") + e.what(), out);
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
      } else if (value.is_number_integer()) {
        text = std::to_string(value.get<long long>());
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

int RunBatch(std::istream& in, std::ostream& out, const analysis::AnalysisOptions* analysis) {
  constexpr std::size_t kFlushSize = 1 << 16;
  std::string line, buffer;
  BatchRunner runner(analysis);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    runner.Run(line, buffer);
    buffer += '\n';
    if (buffer.size() >= kFlushSize) {
      out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      buffer.clear();
    }
  }
  out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  out.flush();
  return 0;
}

}  // namespace quandel
