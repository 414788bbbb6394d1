import com.tarnwick.gildmarchapp.AES256Crypt;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.Base64;

/**
 * Runs the host's cipher over a file of requests, one a line:
 * "E iv key base64(plain)" prints the cipher text, "D iv key cipher" prints
 * base64(plain) of the deciphered text, or "null" when the host answers null.
 */
public final class CipherPeer {
    private CipherPeer() {}

    public static void main(String[] args) throws Exception {
        Base64.Encoder encoder = Base64.getEncoder();
        Base64.Decoder decoder = Base64.getDecoder();
        for (String line : Files.readAllLines(Paths.get(args[0]), StandardCharsets.UTF_8)) {
            String[] part = line.split(" ", 4);
            if (part.length < 4) {
                continue;
            }
            if (part[0].equals("E")) {
                String plain = new String(decoder.decode(part[3]), StandardCharsets.UTF_8);
                System.out.println(AES256Crypt.encrypt(part[1], part[2], plain));
            } else {
                String plain = AES256Crypt.decrypt(part[1], part[2], part[3]);
                System.out.println(plain == null ? "null" : encoder.encodeToString(plain.getBytes(StandardCharsets.UTF_8)));
            }
        }
    }
}
