/*
 * Rethrows the exception in flight to find its type, then raises a new one of that type with the
 * path in front. A type that no clause names passes through unchanged.
 */
#include "saving/load_failure.h"

#include "engine/exceptions.h"
#include "saving/format/format_exception.h"

namespace corvane::Saving::Runtime {

void RethrowNamingFile(const std::string& path) {
  try {
    // Needs an exception in flight: with none, a bare throw ends the program.
    throw;
  } catch (const Nrbf::FormatException&) {
    throw;
  } catch (const engine::InvalidCastException& e) {
    // A message that already starts with the path is passed on, so the path never appears twice.
    if (std::string(e.what()).rfind(path + ": ", 0) == 0) throw;
    throw engine::InvalidCastException(path + ": " + e.what());
  } catch (const engine::ArgumentOutOfRangeException& e) {
    throw engine::ArgumentOutOfRangeException(path + ": " + e.what());
  } catch (const engine::ArgumentException& e) {
    throw engine::ArgumentException(path + ": " + e.what());
  } catch (const engine::NullReferenceException& e) {
    throw engine::NullReferenceException(path + ": " + e.what());
  } catch (const engine::KeyNotFoundException& e) {
    throw engine::KeyNotFoundException(path + ": " + e.what());
  } catch (const engine::InvalidOperationException& e) {
    throw engine::InvalidOperationException(path + ": " + e.what());
  }
}

}  // namespace corvane::Saving::Runtime
