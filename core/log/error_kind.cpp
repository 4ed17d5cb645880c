/*
 * Inspects an exception held by pointer by rethrowing it and letting the catch clauses pick the
 * type. One function yields its text, the other its class; the logger uses both.
 */
#include "core/log/error_kind.h"

#include <any>
#include <functional>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <variant>

namespace qv::core {

QString describeError(std::exception_ptr error) {
  // Rethrowing a null pointer is undefined, so null is answered first.
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

bool isProgrammingError(std::exception_ptr error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const std::logic_error&) {
    return true;
  } catch (const std::bad_cast&) {
    // std::bad_any_cast derives from bad_cast and lands here too.
    return true;
  } catch (const std::bad_typeid&) {
    return true;
  } catch (const std::bad_optional_access&) {
    return true;
  } catch (const std::bad_variant_access&) {
    return true;
  } catch (const std::bad_function_call&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace qv::core
