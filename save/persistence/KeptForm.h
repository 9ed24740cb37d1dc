#pragma once

#include <string>
#include <string_view>

// How a copy kept aside holds a stored record's bytes: the text itself when
// it is UTF-8, else {"base64": the bytes in Base64}. Either way the copy is
// text the database and the cloud save carry unchanged, and the bytes come
// back exactly.
std::string KeptForm(std::string_view bytes);
