# Makes the tests' certificates with the build machine's openssl, so the tests
# themselves run no openssl (there may be none where they run, as under Wine):
#   cmake -DOPENSSL=<openssl> -DOUTPUT_DIR=<folder> -P make_test_certificates.cmake
# A certificate authority that only the test processes trust, a stranger
# authority nobody trusts, and server certificates for 127.0.0.1 and for
# another host name. They are made anew on every fresh build; they last ten
# years so that a build folder kept for long still has valid ones.
cmake_minimum_required(VERSION 3.25)

set(days 3650)
file(MAKE_DIRECTORY "${OUTPUT_DIR}")

function(openssl)
  execute_process(COMMAND "${OPENSSL}" ${ARGN} WORKING_DIRECTORY "${OUTPUT_DIR}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "openssl ${ARGN} failed:\n${output}")
  endif()
endfunction()

set(new_key -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)

# Wine's Schannel refuses an ECDSA signature whose r or s is shorter than the
# curve's 32 bytes ("the signature of the certificate is invalid"), which about
# one signature in a hundred is; such a certificate is signed again.
function(has_full_signature pem result)
  execute_process(COMMAND "${OPENSSL}" asn1parse -in ${pem} WORKING_DIRECTORY "${OUTPUT_DIR}" OUTPUT_VARIABLE parsed)
  string(REGEX MATCHALL "[0-9]+:d=1[^\n]*BIT STRING" bit_strings "${parsed}")
  list(GET bit_strings -1 signature)
  string(REGEX MATCH "^[0-9]+" offset "${signature}")
  execute_process(COMMAND "${OPENSSL}" asn1parse -in ${pem} -strparse ${offset} WORKING_DIRECTORY "${OUTPUT_DIR}"
                  OUTPUT_VARIABLE parts)
  string(REGEX MATCHALL "INTEGER +:[0-9A-F]+" integers "${parts}")
  set(${result} TRUE PARENT_SCOPE)
  foreach(integer IN LISTS integers)
    string(REGEX REPLACE ".*:" "" digits "${integer}")
    string(LENGTH "${digits}" length)
    if(NOT length EQUAL 64)
      set(${result} FALSE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# Runs `openssl ARGN` until the certificate `pem` it makes has a full signature.
function(sign pem)
  foreach(attempt RANGE 50)
    openssl(${ARGN})
    has_full_signature(${pem} full)
    if(full)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no full signature for ${pem}")
endfunction()

function(make_authority name)
  sign(${name}.pem req -x509 ${new_key} -keyout ${name}.key -out ${name}.pem -days ${days}
       -subj "/CN=Harbrix test ${name}"
       -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign")
endfunction()

function(make_server name authority alt_name)
  file(WRITE "${OUTPUT_DIR}/${name}.ext"
       "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\nsubjectAltName=${alt_name}\n")
  openssl(req ${new_key} -keyout ${name}.key -out ${name}.csr -subj "/CN=${name}")
  sign(${name}.pem x509 -req -in ${name}.csr -CA ${authority}.pem -CAkey ${authority}.key -CAcreateserial
       -days ${days} -extfile ${name}.ext -out ${name}.pem)
endfunction()

make_authority(authority)
make_authority(stranger)
make_server(trusted authority "IP:127.0.0.1")
make_server(untrusted stranger "IP:127.0.0.1")
make_server(wronghost authority "DNS:elsewhere.invalid")
