#include "cli/design_json.h"

#include "platform/cp1251.h"
#include "texts/window_words.h"

namespace quandel {

namespace {

using Json = nlohmann::ordered_json;

Json MessageArray(const CalcSession& session, std::size_t from, std::size_t to) {
  Json messages = Json::array();
  const auto& all = session.Messages();
  for (std::size_t i = from; i < to && i < all.size(); ++i)
    messages.push_back({{"caption", texts::ShownMessage(Cp1251ToUtf8(all[i].caption))},
                        {"text", texts::ShownMessage(Cp1251ToUtf8(all[i].text))}});
  return messages;
}

}  // namespace

Json DesignJson(const CalcSession& session) {
  const DesignSheet& sheet = session.dialog();
  Json fields = Json::object();
  for (const TextFieldInfo& field : TextFields()) fields[field.name] = Cp1251ToUtf8(sheet.*field.member);
  for (const IntFieldInfo& field : IntFields()) fields[field.name] = sheet.*field.member;
  Json result = Json::object();
  result["fields"] = std::move(fields);
  result["messages"] = MessageArray(session, session.StartupMessages(), session.Messages().size());
  result["startup_messages"] = MessageArray(session, 0, session.StartupMessages());
  result["refreshed"] = session.Refreshed();
  result["tooltip"] = session.Tooltip();
  return result;
}

}  // namespace quandel
