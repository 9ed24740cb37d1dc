/*
 * Reads the members common to panel replies and refuses JSON that is not an object.
 */
#include "services/engagement/panel/BaseResponse.h"

#include <stdexcept>

namespace backend_http {

void BaseResponse::ReadBase(const Json& json, BaseResponse& out) {
  if (!json.is_object()) throw std::invalid_argument("a reply is a JSON object");
  // An explicit null counts as absent, so retCode stays empty.
  if (const auto code = json.find("ret_code"); code != json.end() && !code->is_null())
    out.retCode = code->get<std::string>();
  if (const auto msg = json.find("msg"); msg != json.end() && !msg->is_null()) out.msg = msg->get<std::string>();
}

}  // namespace backend_http
