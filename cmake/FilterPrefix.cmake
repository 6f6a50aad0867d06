# Checks FENDRIK_FILTER_PREFIX: exactly three bytes, each 0x00 to 0xFF. A shorter list would be
# zero-filled by the compiler and a wider value cut, so the filter datagram would open with
# bytes nobody chose. Included by the build; `cmake -DFENDRIK_FILTER_PREFIX=... -P` checks a
# value alone.
set(_fendrik_byte "0[xX][0-9a-fA-F][0-9a-fA-F]?")
if(NOT "${FENDRIK_FILTER_PREFIX}" MATCHES "^${_fendrik_byte},${_fendrik_byte},${_fendrik_byte}$")
  message(FATAL_ERROR
    "FENDRIK_FILTER_PREFIX is \"${FENDRIK_FILTER_PREFIX}\": it must be exactly three bytes "
    "0x00 to 0xFF, comma separated without blanks, for example 0x49,0x50,0x46")
endif()
