# Makes copies of PROGRAM (a Windows program) for the signature check's tests,
# on the build machine: one unsigned, one signed by a self-made certificate of
# "Someone Else", and one signed by a self-made certificate that claims to be
# Valve's. Windows must refuse all three.
#   cmake -DOPENSSL=<openssl> -DOSSLSIGNCODE=<osslsigncode> -DPROGRAM=<exe> -DOUTPUT_DIR=<folder> -P sign_test_programs.cmake
cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY "${OUTPUT_DIR}")

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${OUTPUT_DIR}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed:\n${output}")
  endif()
endfunction()

function(sign_as name subject)
  run("${OPENSSL}" req -x509 -newkey rsa:2048 -nodes -keyout ${name}.key -out ${name}.pem -days 3650
      -subj "/CN=${subject}" -addext "extendedKeyUsage=codeSigning")
  file(REMOVE "${OUTPUT_DIR}/${name}.exe")
  run("${OSSLSIGNCODE}" sign -certs ${name}.pem -key ${name}.key -n "Harbrix test" -in "${PROGRAM}"
      -out ${name}.exe)
endfunction()

file(COPY_FILE "${PROGRAM}" "${OUTPUT_DIR}/unsigned.exe")
sign_as(someone-else "Someone Else")
sign_as(forged-valve "Valve Corp.")
